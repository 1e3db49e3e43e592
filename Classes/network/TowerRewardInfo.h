#pragma once
// The reward of one tower floor (reply "TOWER_REWARD").
#include <json/value.h>

struct TowerRewardInfo {
  int tower_no = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int reward_grade = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
