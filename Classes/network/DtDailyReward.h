#pragma once
// One day of the attendance table (reply "DT_DAILY_REWARD").
struct DtDailyReward {
  int daily_sum = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
};
