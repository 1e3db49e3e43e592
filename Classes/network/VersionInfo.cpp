/*
 * Copies the server's version record into the struct, from server state and addresses to table
 * versions and content-delivery settings. Each field is written straight over its old value, so a
 * key missing from a new record also resets the fields that Clear() would keep.
 */
#include "network/VersionInfo.h"

#include "core/ReplyObject.h"

void VersionInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  state = in.integer("state");
  event_yn = in.integer("event_yn");
  review_yn = in.integer("review_yn");
  notice_main_url = in.text("notice_main_url");
  notice_err_url = in.text("notice_err_url");
  request_addr = in.text("request_addr");
  // WebsocketManager::open() connects to this address; while it is empty no chat socket is made.
  chat_addr = in.text("chat_addr");
  update_url = in.text("update_url");
  // Each key must match the server's spelling exactly: a mistyped one raises no error here and
  // simply reads as version 0.
  dt_mon_ver = in.integer("dt_mon_ver");
  dt_skill_ver = in.integer("dt_skill_ver");
  dt_skill_effect_ver = in.integer("dt_skill_effect_ver");
  dt_collection_ver = in.integer("dt_collection_ver");
  dt_island_ver = in.integer("dt_island_ver");
  dt_area_ver = in.integer("dt_area_ver");
  dt_dungeon_ver = in.integer("dt_dungeon_ver");
  dt_dungeon_sp_ver = in.integer("dt_dungeon_sp_ver");
  dt_event_ver = in.integer("dt_event_ver");
  dt_quest_ver = in.integer("dt_quest_ver");
  dt_achievement_client_ver = in.integer("dt_achievement_client_ver");
  dt_part_ver = in.integer("dt_part_ver");
  dt_mastery_ver = in.integer("dt_mastery_ver");
  dt_arena_reward_ver = in.integer("dt_arena_reward_ver");
  dt_ui_ver = in.integer("dt_ui_ver");
  dt_naming_ver = in.integer("dt_naming_ver");
  dt_text_ver = in.integer("dt_text_ver");
  dt_tower_ver = in.integer("dt_tower_ver");
  dt_rune_ver = in.integer("dt_rune_ver");
  dt_rune_opt_ver = in.integer("dt_rune_opt_ver");
  dt_rank_ver = in.integer("dt_rank_ver");
  dt_price_ver = in.integer("dt_price_ver");
  dt_guild_match_reward_ver = in.integer("dt_guild_match_reward_ver");
  dt_resource_hash_ver = in.integer("dt_resource_hash_ver");
  aws_s3_url = in.text("aws_s3_url");
  aws_bucket = in.text("aws_bucket");
  aws_cf_url = in.text("aws_cf_url");
  aws_cf_keypair = in.text("aws_cf_keypair");
}
