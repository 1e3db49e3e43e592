#pragma once
// The enemies of the current tower floor (slots 0 to 3).
#include <json/value.h>

#include "core/CustomMonsterData.h"

struct TowerMonInfo {
  static constexpr int kSlotCount = 4;

  CustomMonsterData monsters[kSlotCount];

  void Clear() {
    for (auto& monster : monsters) monster.Clear();
  }

  // The four slots cleared, then each stat object into its slot (0 to 3).
  void set(const Json::Value& stats);
};
