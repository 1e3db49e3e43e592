/*
 * Fills one arena opponent in two separate steps, its record and its team stats, each of which
 * also writes the account.
 */
#include "network/ArenaBattleInfo.h"

#include "core/ReplyObject.h"
#include "network/OpponentStat.h"

void ArenaBattleInfo::setTeam(const Json::Value& record, bool isList) {
  const ReplyObject in(record);
  account = in.integer("enemy_account");
  nickname = in.text("nickname");
  lv = in.integer("lv");
  rating = in.integer("rating");
  // The other branch's fields keep their old values, so an object reused for another kind of
  // record needs Clear() first.
  if (isList) {
    party_nm = in.text("party_nm");
  } else {
    win_flag = in.integer("win_flag");
    earn_rating = in.integer("earn_rating");
    battle_state = in.integer("battle_state");
  }
}

void ArenaBattleInfo::setStat(const Json::Value& stat) {
  account = ReplyObject(stat).integer("enemy_account");
  applyOpponentStat(stat, monsters, true);
}
