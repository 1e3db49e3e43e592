#pragma once
// The state of one achievement.
#include <json/value.h>

struct AchieveDetailInfo {
  int achieve_id = 0;
  int progress = 0;  // 0 not started, 1 running, 2 reached, 3 rewarded
  int progress_target_value_count = 0;
  int quest_target_value_count = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
