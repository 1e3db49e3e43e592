#pragma once
// One row of the arena reward table (DT_ARENA_REWARD).
#include <string>

#include <json/value.h>

struct ArenaRewardData {
  int rank_id = 0;
  int rank_name = 0;
  std::string rank_icon;
  int require_rank = 0;
  int require_rating = 0;
  int rewardType[2] = {};
  int rewardItem[2] = {};
  int rewardValue[2] = {};
  int reward_desc = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
