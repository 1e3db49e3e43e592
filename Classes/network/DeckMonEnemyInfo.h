#pragma once
// The deck-battle opponent (reply "ENEMY_DECK").
#include <json/value.h>

struct DeckMonEnemyInfo {
  int bot_id = 0;
  int mon_leader = 0;
  int mon_1 = 0;
  int mon_2 = 0;
  int mon_3 = 0;
  int battle_stat = 0;
  int mon_1_lv = 0;
  int mon_2_lv = 0;
  int mon_3_lv = 0;
  int mon_leader_lv = 0;

  void Clear() { *this = DeckMonEnemyInfo(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
