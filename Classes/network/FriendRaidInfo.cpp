/*
 * Copies one raid record into the flat struct, key by key and without interpreting any value. The
 * "_yn" members stay integers as sent, so callers compare numbers instead of testing a bool.
 */
#include "network/FriendRaidInfo.h"

#include "core/ReplyObject.h"

void FriendRaidInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  owner = in.integer("owner");
  owner_nickname = in.text("owner_nickname");
  seq = in.integer("seq");
  raid_id = in.integer("raid_id");
  mon_boss = in.integer("mon_boss");
  mon_boss_lv = in.integer("mon_boss_lv");
  mon_boss_hp_max = in.integer("mon_boss_hp_max");
  mon_boss_hp = in.integer("mon_boss_hp");
  limit_member = in.integer("limit_member");
  limit_turn = in.integer("limit_turn");
  ent_member = in.integer("ent_member");
  finish_yn = in.integer("finish_yn");
  clear_yn = in.integer("clear_yn");
  // Stored as received, with no time of reading beside it; whoever counts it down has to keep that
  // time elsewhere.
  raid_remain_sec = in.integer("raid_remain_sec");
  raid_nm = in.integer("raid_nm");
  raid_scroll = in.integer("raid_scroll");
  stamina = in.integer("stamina");
  raid_desc = in.integer("raid_desc");
  boss_skill_1 = in.integer("boss_skill_1");
  boss_skill_2 = in.integer("boss_skill_2");
  boss_passive = in.integer("boss_passive");
  reward_yn = in.integer("reward_yn");
  try_yn = in.integer("try_yn");
  piece_mon = in.integer("piece_mon");
  battle_map = in.text("battle_map");
}
