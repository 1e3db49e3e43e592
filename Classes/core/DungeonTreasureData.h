#pragma once
// One treasure of the entered dungeon (reply "TREASURE"): the fields of an event
// reward and the treasure's grade.
#include <json/forwards.h>

#include "core/DungeonEventData.h"

struct DungeonTreasureData : DungeonEventData {
  int grade = 0;

  // Missing keys read as 0.
  void set(const Json::Value& row);
};
