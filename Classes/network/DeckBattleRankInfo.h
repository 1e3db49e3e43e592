#pragma once
// The deck-battle ranking, keyed by each row's position in the reply (0, 1, 2 ...).
#include <json/value.h>

#include <map>

#include "network/DeckBattleRank.h"

struct DeckBattleRankInfo {
  std::map<int, DeckBattleRank> ranks;

  void Clear() { ranks.clear(); }
  // Emptied, then element i under the key i.
  void set(const Json::Value& rows);
};
