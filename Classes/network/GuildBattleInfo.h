#pragma once
// One guild-match opponent with its team of five monsters.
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
};
