#pragma once
// One capsule draw result (reply "CAPSULE_REWARD").
#include <json/value.h>

#include <string>

struct capsuleReward {
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int mon_id = 0;
  std::string nickname;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
