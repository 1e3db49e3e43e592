#pragma once
// The player's place in the tower (reply "USR_TOWER").
#include <json/value.h>

struct UsrTowerInfo {
  int tower_no = 0;
  int reward_yn = 0;
  int tryCount = 0;  // "try"
  bool clear = false;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
