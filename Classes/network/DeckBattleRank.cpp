/*
 * Copies one deck-battle row by key; DeckBattleRankInfo calls it on a new map entry.
 */
#include "network/DeckBattleRank.h"

#include "core/ReplyObject.h"

void DeckBattleRank::set(const Json::Value& record) {
  const ReplyObject in(record);
  account = in.integer("account");
  nickname = in.text("nickname");
  win = in.integer("win");
  lose = in.integer("lose");
  win_sum = in.integer("win_sum");
}
