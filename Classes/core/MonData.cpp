/*
 * Fills a monster record from one table row and answers lookups on it. All fields are read through
 * one TableRow whose verdict is returned only at the end, so the record is overwritten even when
 * set returns false. Name and description are held as text ids and looked up in TextManager at
 * each call.
 */
#include "core/MonData.h"

#include <cmath>
#include <string>

#include "core/TableRow.h"
#include "core/TextManager.h"

namespace {

// The position of a key is the index into resist, so the order must stay the element order. The
// first key differs from the "resist_pys" that owned-monster rows use.
const char* const kResistKeys[kElementCount] = {"resist_mechanic", "resist_fire", "resist_water",
                                                "resist_light", "resist_dark"};
const char* const kSkillKeys[kMonsterSkillSlots] = {"skill_active_1", "skill_active_2",
                                                    "skill_passive", "skill_leader"};
const char* const kEnchantPartKeys[2] = {"enchant_part_1", "enchant_part_2"};
const char* const kEvolutionMaterialKeys[] = {"evo_mon_1", "evo_mon_2", "evo_mon_3", "evo_mon_4",
                                              "evo_mon_5"};

// With a count of 5, index 4 gives the last entry, while 5 and -1 both give 0.
int entryOrZero(const int* entries, int count, int i) {
  return i >= 0 && i < count ? entries[i] : 0;
}

}  // namespace

bool monData::set(const Json::Value& row) {
  TableRow fields(row);
  mon_id = fields.integer("mon_id");
  mon_nm = fields.integer("mon_nm");
  type = fields.integer("type");
  rare = fields.integer("rare");
  cost = fields.integer("cost");
  mon_cha = fields.integer("mon_cha");
  attribute = fields.integer("attribute");
  max_mon_lv = fields.integer("max_mon_lv");
  hp = fields.integer("hp");
  atk = fields.integer("atk");
  sp = fields.integer("sp");
  ct = fields.integer("ct");
  eva = fields.integer("eva");
  for (int i = 0; i < kElementCount; ++i) resist[i] = fields.integer(kResistKeys[i]);
  max_hp = fields.integer("max_hp");
  max_atk = fields.integer("max_atk");
  for (int i = 0; i < kMonsterSkillSlots; ++i) skill[i] = fields.integer(kSkillKeys[i]);
  evo_id = fields.integer("evo_id");
  evo_gold = fields.integer("evo_gold");
  fusion_mon_exp = fields.integer("fusion_mon_exp");
  for (int i = 0; i < 2; ++i) enchant_part[i] = fields.integer(kEnchantPartKeys[i]);
  enchant_need = fields.integer("enchant_need");
  // Kept as whole hundredths: 1.25 is stored as 125 and getMonScale gives back 1.25. The bound is
  // tested before the cast because converting a double that does not fit an int is undefined; NaN
  // fails the comparison too and ends as 0.
  double scale = fields.real("mon_scale") * 100.0;
  monScale = std::fabs(scale) < 2147483647.0 ? static_cast<int>(scale) : 0;
  mon_desc = fields.integer("mon_desc");
  skeleton = fields.text("skeleton");
  icon = "icon_" + skeleton;
  // Emptied first because the loop appends. Entries of 0 or less are skipped, so materials 101, 0,
  // 103 become a list of two.
  evoMonList.clear();
  for (const char* key : kEvolutionMaterialKeys) {
    int material = fields.integer(key);
    if (material > 0) evoMonList.push_back(material);
  }
  evoNextData = nullptr;
  evoPrevData = nullptr;
  return fields.ok();
}

std::string monData::getName() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, mon_nm);
}

std::string monData::getMonDesc() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, mon_desc);
}

int monData::getResist(int i) const { return entryOrZero(resist, kElementCount, i); }
int monData::getSkill(int i) const { return entryOrZero(skill, kMonsterSkillSlots, i); }
int monData::getEnchantPart(int i) const { return entryOrZero(enchant_part, 2, i); }
