#pragma once
// One player of the friend list, or of the search, request or recommendation list.
#include <json/value.h>

#include <string>

struct FriendListInfo {
  static constexpr int kPlaceCount = 4;  // the leader and three team members

  int account = 0;
  std::string nickname;
  int lv = 0;
  int max_cost = 0;
  int max_stamina = 0;
  int max_mastery_slot = 0;
  int monId[kPlaceCount] = {};         // "mon_leader", "mon_1" .. "mon_3"
  int monLv[kPlaceCount] = {};         // the same keys + "_lv"
  int monEnhanceLv[kPlaceCount] = {};  // the same keys + "_enhance_lv"
  int mon_leader_skill_active_1 = 0;
  int mon_leader_skill_active_1_lv = 0;
  int mon_leader_skill_active_2 = 0;
  int mon_leader_skill_active_2_lv = 0;
  int mon_leader_skill_passive = 0;
  int mon_leader_skill_passive_lv = 0;
  int mon_leader_skill_leader = 0;
  int mon_leader_skill_leader_lv = 0;
  int lst_access_date = 0;
  int lst_access_min = 0;
  int battle_remain_sec = 0;  // seconds until the friend can assist again
  bool battle_avail = false;
  int recvTime = 0;  // device clock when the friend list was read; 0 in the other lists

  void Clear() { *this = FriendListInfo(); }
  // Every field from its key, the receive time excepted; a missing key gives 0,
  // false or the empty text.
  void set(const Json::Value& record);
};
