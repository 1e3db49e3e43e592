#pragma once
// One arena opponent: an entry of the opponent list, of the attack or defence
// history, or the chosen opponent, with its team of five monsters.
#include <json/value.h>

#include <string>

#include "core/CustomMonsterData.h"

struct ArenaBattleInfo {
  static constexpr int kTeamSize = 5;  // the leader and four members, by "mon_role"

  int account = 0;  // "enemy_account"
  std::string nickname;
  std::string party_nm;  // the opponent's team name
  int lv = 0;
  int rating = 0;
  int win_flag = 0;
  int earn_rating = 0;
  int battle_state = 0;
  CustomMonsterData monsters[kTeamSize];

  void Clear() {
    account = lv = rating = win_flag = earn_rating = battle_state = 0;
    nickname.clear();
    party_nm.clear();
    for (auto& monster : monsters) monster.Clear();
  }

  // The opponent's record: account ("enemy_account"), nickname, lv and rating; with
  // the list flag ("ARENA_BATTLE_ENEMY") its team name, without it (the histories)
  // win_flag, earn_rating and battle_state. Other fields and the team stay.
  void setTeam(const Json::Value& record, bool isList);
  // The account ("enemy_account"), then the stat object into its team slot.
  void setStat(const Json::Value& stat);
};
