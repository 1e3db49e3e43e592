#pragma once
// The deck-battle ranking, keyed by each row's position in the reply (0, 1, 2 ...).
#include <map>

#include "network/DeckBattleRank.h"

struct DeckBattleRankInfo {
  std::map<int, DeckBattleRank> ranks;

  void Clear() { ranks.clear(); }
};
