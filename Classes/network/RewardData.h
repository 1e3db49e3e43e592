#pragma once
// One reward: what kind, which item and how much.
struct RewardData {
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
};
