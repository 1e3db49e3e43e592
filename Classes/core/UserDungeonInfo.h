#pragma once
// The player's dungeon progress by dungeon number (reply "USR_DUNGEON").
#include <map>

#include "core/UserDungeonData.h"

struct UserDungeonInfo {
  std::map<int, UserDungeonData> dungeons;

  void Clear() { dungeons.clear(); }
};
