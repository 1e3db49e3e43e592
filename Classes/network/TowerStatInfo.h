#pragma once
// The rules of the current tower floor (reply "TOWER_STAT").
#include <json/value.h>

struct TowerStatInfo {
  int tower_no = 0;
  int limit_condition = 0;
  int tower_nm = 0;    // text id of the floor's name
  int tower_desc = 0;  // text id of its description
  int tower_skill = 0;
  int tower_lv = 0;
  int tower_spd = 0;
  int tower_turn = 0;
  int tower_dmg = 0;

  void Clear() { *this = TowerStatInfo(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
