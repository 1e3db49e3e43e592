#pragma once
// One row of a raid's damage ranking (reply "RAID_RANK").
#include <json/value.h>

#include <string>

struct FriendRaidRankInfo {
  int account = 0;
  std::string nickname;
  int mon_leader = 0;
  int mon_leader_lv = 0;
  int rank = 0;
  int damage = 0;
  float damage_per = 0.0f;
  int tryCount = 0;  // "try"

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
