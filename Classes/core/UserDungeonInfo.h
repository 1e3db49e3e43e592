#pragma once
// The player's dungeon progress by dungeon number (reply "USR_DUNGEON").
#include <map>

#include <json/forwards.h>

#include "core/UserDungeonData.h"

struct UserDungeonInfo {
  std::map<int, UserDungeonData> dungeons;

  void Clear() { dungeons.clear(); }
  // Replaces the progress by the reply's rows; the first row of a dungeon wins.
  // A null member changes nothing.
  void set(const Json::Value& rows);
};
