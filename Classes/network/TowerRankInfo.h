#pragma once
// One row of the tower ranking (reply "TOWER_RANK").
#include <json/value.h>

#include <string>

struct TowerRankInfo {
  int rank = 0;
  int tower_no = 0;
  int lv = 0;
  std::string nickname;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
