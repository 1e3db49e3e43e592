#pragma once
// One monster group of the entered dungeon (reply "DUNGEON_DATA").
#include <json/forwards.h>

struct DungeonMonsterData {
  static constexpr int kPlaceCount = 5;  // "mon_leader", then "mon_1" .. "mon_4"
  static constexpr int kBossGrade = 2;

  int account = 0;
  int dungeon_no = 0;
  int enemy_set = 0;
  int enemy_grade = 0;  // kBossGrade for the boss group
  int monId[kPlaceCount] = {};
  int monLv[kPlaceCount] = {};   // the monster key + "_lv"
  int monAtk[kPlaceCount] = {};  // + "_atk"
  int monSpd[kPlaceCount] = {};  // + "_spd"
  int monHp[kPlaceCount] = {};   // + "_hp"
  int boss_skill_1 = 0;
  int boss_skill_2 = 0;
  int drop_gold = 0;
  int drop_mon = 0;
  int drop_lv = 0;

  // Missing keys read as 0.
  void set(const Json::Value& row);
};
