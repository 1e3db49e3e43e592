#pragma once
// The choices of the battle simulator's set-up screen, kept between its scenes until
// the game state is cleared.
#include <string>

#include "core/MonData.h"
#include "core/SkillData.h"
#include "engine/base/Types.h"

struct SimulationData {
  // The scroll lists of the set-up screen whose positions are kept.
  enum ListIndex {
    MonsterList = 0,
    PassiveList = 1,
    ActiveList = 2,
    AnimationList = 3,
    ListCount = 4
  };

  const monData* monster = nullptr;
  const skillData* passiveSkill = nullptr;  // grade 2
  const skillData* activeSkill = nullptr;   // grade 1
  std::string animation;                    // the preview animation; empty = keep
  engine::Vec2 listPositions[ListCount];    // a zero coordinate = not kept
  int number = 1;                           // the value of the number box
  std::string leftSize = "100";             // the size texts of the two preview panels
  std::string rightSize = "100";

  void Clear() { *this = SimulationData(); }
};
