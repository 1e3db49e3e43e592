#pragma once
// The player's mastery levels by mastery id.
#include <map>

struct MasteryInfo {
  std::map<int, int> levels;  // "mastery_id" -> "mastery_lv"

  void Clear() { levels.clear(); }
};
