#pragma once
// One reward: what kind, which item and how much.
#include <json/value.h>

struct RewardData {
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;

  // The three fields from their keys, 0 for a missing key.
  void init(const Json::Value& record);
};
