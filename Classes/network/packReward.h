#pragma once
// One item of an opened rune or part pack (reply "PACK_REWARD").
#include <json/value.h>

struct packReward {
  int reward_type = 0;  // 5 part, 6 rune
  int reward_item = 0;
  int reward_value = 0;
  int seq = 0;

  void Clear() { *this = packReward(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
