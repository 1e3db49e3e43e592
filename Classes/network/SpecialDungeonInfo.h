#pragma once
// All special areas by area number, with their dungeons (several per area, in reply
// order) and their partner-app collaborations.
#include <json/value.h>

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

  // Each list empties its map and reads every element. Areas and collaborations are
  // keyed by "area_no", the first of equal numbers staying; dungeons are added under
  // their area after those of the same area already added.
  void setArea(const Json::Value& rows);
  void setCollabo(const Json::Value& rows);
  void setDungeon(const Json::Value& rows);
};
