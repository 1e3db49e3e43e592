#pragma once
// The reward of one tower floor (reply "TOWER_REWARD").
struct TowerRewardInfo {
  int tower_no = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int reward_grade = 0;
};
