#pragma once
// All special areas by area number, with their dungeons (several per area, in reply
// order) and their partner-app collaborations.
#include <map>

#include "network/CollaboInfo.h"
#include "network/SpecialArea.h"
#include "network/SpecialDungeon.h"

struct SpecialDungeonInfo {
  std::map<int, SpecialArea> areas;
  std::multimap<int, SpecialDungeon> dungeons;
  std::map<int, CollaboInfo> collabos;

  void Clear() {
    areas.clear();
    dungeons.clear();
    collabos.clear();
  }
};
