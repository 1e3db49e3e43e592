#pragma once
// One row of the deck-battle ranking.
#include <string>

struct DeckBattleRank {
  int account = 0;
  std::string nickname;
  int win = 0;
  int lose = 0;
  int win_sum = 0;
};
