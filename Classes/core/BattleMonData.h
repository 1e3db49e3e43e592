#pragma once
// A fighter described by table ids instead of an owned monster (deck battles and
// the battle simulator); MonCreateData turns it into a stat block.
#include "core/SkillSlot.h"

struct BattleMonData {
  static constexpr int kSkillCount = 4;  // active 1, active 2, passive, leader

  int monId = 0;
  int level = 0;
  int spare = 0;
  SkillSlot skills[kSkillCount];
};
