#pragma once
// One floor of the tower (DT_TOWER) with its enemy team: the leader in slot 0
// and three more.
#include <string>

#include <json/value.h>

constexpr int kTowerEnemySlots = 4;

struct TowerData {
  int atkPer[kTowerEnemySlots] = {};
  int hpPer[kTowerEnemySlots] = {};
  int spdPer[kTowerEnemySlots] = {};
  int mon[kTowerEnemySlots] = {};
  int monLv[kTowerEnemySlots] = {};
  int boss_skill_1 = 0;
  int boss_skill_2 = 0;
  int boss_skill_passive = 0;
  std::string battle_map_file;
  int entrance_stamina = 0;
  int floor_nm = 0;
  int limit_turn = 0;
  int rewardType[2] = {};
  int rewardItem[2] = {};
  int rewardValue[2] = {};
  int tower_layer = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
