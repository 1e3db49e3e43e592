/*
 * Reads one tower floor from a table row, filling its parallel slot arrays, the two rewards and
 * the single fields through one TableRow.
 */
#include "core/TowerData.h"

#include "core/TableRow.h"

namespace {

// Slot 0 is named "leader" in every key, the others by their number.
struct SlotKeys {
  const char* atkPer;
  const char* hpPer;
  const char* spdPer;
  const char* mon;
  const char* monLv;
};
// Row i supplies the keys for index i of the arrays in TowerData, and the strings in a row must
// follow the field order of SlotKeys.
const SlotKeys kSlotKeys[kTowerEnemySlots] = {
    {"atk_per_leader", "hp_per_leader", "spd_per_leader", "mon_leader", "mon_leader_lv"},
    {"atk_per_1", "hp_per_1", "spd_per_1", "mon_1", "mon_1_lv"},
    {"atk_per_2", "hp_per_2", "spd_per_2", "mon_2", "mon_2_lv"},
    {"atk_per_3", "hp_per_3", "spd_per_3", "mon_3", "mon_3_lv"},
};

}  // namespace

// Each field is assigned even when an earlier one was unreadable, so after false the object holds
// a mix of read values and zeros.
bool TowerData::set(const Json::Value& row) {
  TableRow fields(row);
  for (int i = 0; i < kTowerEnemySlots; ++i) {
    atkPer[i] = fields.integer(kSlotKeys[i].atkPer);
    hpPer[i] = fields.integer(kSlotKeys[i].hpPer);
    spdPer[i] = fields.integer(kSlotKeys[i].spdPer);
    mon[i] = fields.integer(kSlotKeys[i].mon);
    monLv[i] = fields.integer(kSlotKeys[i].monLv);
  }
  fields.rewards(rewardType, rewardItem, rewardValue);
  boss_skill_1 = fields.integer("boss_skill_1");
  boss_skill_2 = fields.integer("boss_skill_2");
  boss_skill_passive = fields.integer("boss_skill_passive");
  battle_map_file = fields.text("battle_map_file");
  entrance_stamina = fields.integer("entrance_stamina");
  floor_nm = fields.integer("floor_nm");
  limit_turn = fields.integer("limit_turn");
  tower_layer = fields.integer("tower_layer");
  return fields.ok();
}
