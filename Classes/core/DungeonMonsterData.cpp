/*
 * Fills one monster group from a reply row: the group's identity, then five places with their
 * stats, then the boss skills and drops.
 */
#include "core/DungeonMonsterData.h"

#include "core/PlaceKeys.h"
#include "core/TableRow.h"

void DungeonMonsterData::set(const Json::Value& row) {
  using PlaceKeys::fieldKey;
  TableRow fields(row);
  account = fields.integer("account");
  dungeon_no = fields.integer("dungeon_no");
  enemy_set = fields.integer("enemy_set");
  enemy_grade = fields.integer("enemy_grade");
  for (int place = 0; place < kPlaceCount; ++place) {
    // Place 0 reads "mon_leader", "mon_leader_lv" and so on, place 1 "mon_1", "mon_1_lv"; the
    // arrays therefore share one index.
    monId[place] = fields.integer(PlaceKeys::kMonsterKeys[place]);
    monLv[place] = fields.integer(fieldKey(place, "_lv").c_str());
    monAtk[place] = fields.integer(fieldKey(place, "_atk").c_str());
    monSpd[place] = fields.integer(fieldKey(place, "_spd").c_str());
    monHp[place] = fields.integer(fieldKey(place, "_hp").c_str());
  }
  boss_skill_1 = fields.integer("boss_skill_1");
  boss_skill_2 = fields.integer("boss_skill_2");
  drop_gold = fields.integer("drop_gold");
  drop_mon = fields.integer("drop_mon");
  drop_lv = fields.integer("drop_lv");
}
