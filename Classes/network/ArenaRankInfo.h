#pragma once
// One arena ranking: the rows in reply order and the player's own row.
#include <json/value.h>

#include <vector>

#include "network/ArenaRank.h"

struct ArenaRankInfo {
  std::vector<ArenaRank> rows;
  ArenaRank ownRow;

  void Clear() {
    rows.clear();
    ownRow.Clear();
  }
  // Cleared, then one row per element, in reply order.
  void set(const Json::Value& rows);
};
