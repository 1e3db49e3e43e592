/*
 * Fills an opponent in two independent steps: setTeam() reads the plain fields, and setStat()
 * hands a stat object to applyOpponentStat() together with the monster array.
 */
#include "network/GuildBattleInfo.h"

#include "core/ReplyObject.h"
#include "network/OpponentStat.h"

void GuildBattleInfo::setTeam(const Json::Value& record) {
  const ReplyObject in(record);
  account = in.integer("account");
  nickname = in.text("nickname");
  enemy_account = in.integer("enemy_account");
  enemy_nickname = in.text("enemy_nickname");
  lv = in.integer("lv");
  match_point = in.integer("match_point");
  win_yn = in.integer("win_yn");
}

void GuildBattleInfo::setStat(const Json::Value& stat) { applyOpponentStat(stat, monsters, true); }
