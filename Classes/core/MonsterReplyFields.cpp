/*
 * Reads the skill and resistance fields shared by several kinds of reply rows, using key tables
 * whose positions match the caller's arrays.
 */
#include "core/MonsterReplyFields.h"

namespace MonsterReplyFields {

namespace {

struct SkillKeys {
  const char* id;
  const char* level;
};
// Each id key is paired with its level key, so one index fills both halves of a slot.
const SkillKeys kSkillKeys[kSkillCount] = {{"skill_active_1", "skill_active_1_lv"},
                                           {"skill_active_2", "skill_active_2_lv"},
                                           {"skill_passive", "skill_passive_lv"},
                                           {"skill_leader", "skill_leader_lv"}};
const char* const kResistKeys[kResistCount] = {"resist_pys", "resist_fire", "resist_water",
                                               "resist_light", "resist_dark"};

}  // namespace

// Taking the array by reference to its exact size makes the compiler reject an array of another
// length.
void readSkills(TableRow& fields, SkillSlot (&skills)[kSkillCount]) {
  for (int i = 0; i < kSkillCount; ++i) {
    skills[i].id = fields.integer(kSkillKeys[i].id);
    skills[i].level = fields.integer(kSkillKeys[i].level);
  }
}

void readResists(TableRow& fields, int (&resist)[kResistCount]) {
  for (int i = 0; i < kResistCount; ++i) resist[i] = fields.integer(kResistKeys[i]);
}

}  // namespace MonsterReplyFields
