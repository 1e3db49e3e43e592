#pragma once
// One row of the player rank table (DT_RANK).
#include <string>

#include <json/value.h>

struct RankData {
  int rank = 0;
  int exp = 0;
  std::string rank_unlock;  // what reaching the rank unlocks
  int rank_up_text = 0;
  int rank_up_value = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
