/*
 * Copies one opponent record of the deck battle into the struct, reading each integer through
 * ReplyObject under a key spelled exactly like its field.
 */
#include "network/DeckMonEnemyInfo.h"

#include "core/ReplyObject.h"

void DeckMonEnemyInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  bot_id = in.integer("bot_id");
  mon_leader = in.integer("mon_leader");
  mon_1 = in.integer("mon_1");
  mon_2 = in.integer("mon_2");
  mon_3 = in.integer("mon_3");
  battle_stat = in.integer("battle_stat");
  mon_1_lv = in.integer("mon_1_lv");
  mon_2_lv = in.integer("mon_2_lv");
  mon_3_lv = in.integer("mon_3_lv");
  mon_leader_lv = in.integer("mon_leader_lv");
}
