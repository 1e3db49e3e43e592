/*
 * Copies one ranking row from its reply object by key, for ArenaRankInfo to append to its list.
 * Each field is overwritten, so nothing of an earlier row survives a second call.
 */
#include "network/ArenaRank.h"

#include "core/ReplyObject.h"

void ArenaRank::set(const Json::Value& record) {
  const ReplyObject in(record);
  account = in.integer("account");
  nickname = in.text("nickname");
  leader_mon_id = in.integer("leader_mon_id");
  leader_mon_lv = in.integer("leader_mon_lv");
  leader_mon_enhance_lv = in.integer("leader_mon_enhance_lv");
  rating = in.integer("rating");
  win = in.integer("win");
  lose = in.integer("lose");
  win_sum = in.integer("win_sum");
  rank = in.integer("rank");
  rank_id = in.integer("rank_id");
  last_rank_id = in.integer("last_rank_id");
  lv = in.integer("lv");
}
