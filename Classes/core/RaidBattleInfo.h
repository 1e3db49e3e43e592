#pragma once
// The boss side of the raid being fought (slots 0 to 3).
#include <json/value.h>

#include "core/CustomMonsterData.h"

struct RaidBattleInfo {
  static constexpr int kSlotCount = 4;

  int owner = 0;
  int seq = 0;
  CustomMonsterData monsters[kSlotCount];

  void Clear() {
    owner = 0;
    seq = 0;
    for (auto& monster : monsters) monster.Clear();
  }

  // Owner, seq and the four slots cleared; then each stat object into its slot (0 to
  // 3), owner and seq taken from it, so the last element's stay.
  void set(const Json::Value& stats);
};
