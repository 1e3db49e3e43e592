#pragma once
// One row of the deck-battle ranking.
#include <json/value.h>

#include <string>

struct DeckBattleRank {
  int account = 0;
  std::string nickname;
  int win = 0;
  int lose = 0;
  int win_sum = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
