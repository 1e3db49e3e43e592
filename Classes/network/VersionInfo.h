#pragma once
// The server's version record (reply "VER_INFO"): server state, service addresses,
// the versions of the downloaded data files and the content-delivery settings.
#include <json/value.h>

#include <string>

struct VersionInfo {
  int state = 0;  // 0 normal, 1 update needed, 9 maintenance; anything but 0 stops replies
  int event_yn = 0;
  int review_yn = 0;
  std::string notice_main_url;
  std::string notice_err_url;
  std::string request_addr;
  std::string chat_addr;
  std::string update_url;

  // Versions of the 23 table files and the resource hash list, in the order of the
  // stored keys "UserDefaultVerInfoMon" .. "UserDefaultVerInfoResourceHash".
  int dt_mon_ver = 0;
  int dt_skill_ver = 0;
  int dt_skill_effect_ver = 0;
  int dt_collection_ver = 0;
  int dt_island_ver = 0;
  int dt_area_ver = 0;
  int dt_dungeon_ver = 0;
  int dt_dungeon_sp_ver = 0;
  int dt_event_ver = 0;
  int dt_quest_ver = 0;
  int dt_achievement_client_ver = 0;
  int dt_part_ver = 0;
  int dt_mastery_ver = 0;
  int dt_arena_reward_ver = 0;
  int dt_ui_ver = 0;
  int dt_naming_ver = 0;
  int dt_text_ver = 0;
  int dt_tower_ver = 0;
  int dt_rune_ver = 0;
  int dt_rune_opt_ver = 0;
  int dt_rank_ver = 0;
  int dt_price_ver = 0;
  int dt_guild_match_reward_ver = 0;
  int dt_resource_hash_ver = 0;

  std::string aws_s3_url;
  std::string aws_bucket;
  // The record may also carry the content store's access pair ("access_key",
  // "secret_key"): nothing uses it, so it is not kept.
  std::string aws_cf_url;
  std::string aws_cf_keypair;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);

  // Keeps the switches, the notice addresses and the content-delivery address and
  // key-pair id, so downloads started after a clear still know where to go.
  void Clear() {
    state = 0;
    request_addr.clear();
    chat_addr.clear();
    update_url.clear();
    aws_s3_url.clear();
    aws_bucket.clear();
    dt_mon_ver = dt_skill_ver = dt_skill_effect_ver = dt_collection_ver = 0;
    dt_island_ver = dt_area_ver = dt_dungeon_ver = dt_dungeon_sp_ver = 0;
    dt_event_ver = dt_quest_ver = dt_achievement_client_ver = dt_part_ver = 0;
    dt_mastery_ver = dt_arena_reward_ver = dt_ui_ver = dt_naming_ver = 0;
    dt_text_ver = dt_tower_ver = dt_rune_ver = dt_rune_opt_ver = 0;
    dt_rank_ver = dt_price_ver = dt_guild_match_reward_ver = dt_resource_hash_ver = 0;
  }
};
