#pragma once
// One day of the attendance table (reply "DT_DAILY_REWARD").
#include <json/value.h>

struct DtDailyReward {
  int daily_sum = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
