#pragma once
// Reading the keys that the owned-monster rows, the entered party and the
// opponent summaries of the server's replies share.
#include "core/SkillSlot.h"
#include "core/TableRow.h"

namespace MonsterReplyFields {

constexpr int kSkillCount = 4;   // active 1, active 2, passive, leader
constexpr int kResistCount = 5;  // mechanic, fire, water, light, dark

// "skill_active_1" and "skill_active_1_lv" ... "skill_leader" and "skill_leader_lv".
void readSkills(TableRow& fields, SkillSlot (&skills)[kSkillCount]);
// "resist_pys", "resist_fire", "resist_water", "resist_light", "resist_dark".
void readResists(TableRow& fields, int (&resist)[kResistCount]);

}  // namespace MonsterReplyFields
