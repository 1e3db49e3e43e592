#pragma once
// How many of each monster id the player has ever collected.
#include <map>

struct CollecteMonInfo {
  std::map<int, int> counts;  // monster id -> count

  void Clear() { counts.clear(); }
};
