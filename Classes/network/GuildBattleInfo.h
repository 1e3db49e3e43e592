#pragma once
// One guild-match opponent with its team of five monsters.
#include <json/value.h>

#include <string>

#include "core/CustomMonsterData.h"

struct GuildBattleInfo {
  static constexpr int kTeamSize = 5;

  int account = 0;
  std::string nickname;
  int enemy_account = 0;
  std::string enemy_nickname;
  int lv = 0;
  int match_point = 0;
  int win_yn = 0;
  CustomMonsterData monsters[kTeamSize];

  void Clear() {
    account = enemy_account = lv = match_point = win_yn = 0;
    nickname.clear();
    enemy_nickname.clear();
    for (auto& monster : monsters) monster.Clear();
  }

  // Every field but the team from its key; the team stays.
  void setTeam(const Json::Value& record);
  // The stat object into its team slot.
  void setStat(const Json::Value& stat);
};
