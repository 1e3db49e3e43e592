#pragma once
// The state of one achievement.
struct AchieveDetailInfo {
  int achieve_id = 0;
  int progress = 0;  // 0 not started, 1 running, 2 reached, 3 rewarded
  int progress_target_value_count = 0;
  int quest_target_value_count = 0;
};
