#pragma once
// One quest of the player.
struct QuestDetailInfo {
  int quest_id = 0;
  int act_value = 0;  // target count
  int progress_act_value = 0;
  int progress = 0;  // 0 offered, 1 running, 2 done with the reward waiting, 3 rewarded
  int remain_sec = 0;
};
