#pragma once
// One raid of the player's raid list (reply "USR_RAID").
#include <json/value.h>

#include <string>

struct FriendRaidInfo {
  int owner = 0;  // account of the player who found it
  std::string owner_nickname;
  int seq = 0;
  int raid_id = 0;
  int mon_boss = 0;  // boss monster id
  int mon_boss_lv = 0;
  int mon_boss_hp_max = 0;
  int mon_boss_hp = 0;
  int limit_member = 0;
  int limit_turn = 0;
  int ent_member = 0;
  int finish_yn = 0;
  int clear_yn = 0;
  int raid_remain_sec = 0;  // counted down from the time the list was read
  int raid_nm = 0;          // text id of the raid's name
  int raid_scroll = 0;
  int stamina = 0;
  int raid_desc = 0;  // text id
  int boss_skill_1 = 0;
  int boss_skill_2 = 0;
  int boss_passive = 0;
  int reward_yn = 0;
  int try_yn = 0;
  int piece_mon = 0;
  std::string battle_map;  // the battle background's name

  void Clear() { *this = FriendRaidInfo(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
