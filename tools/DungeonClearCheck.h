#pragma once
// What the local game server checks in the body of a dungeon clear ("/dungeonClear",
// "/spDungeonClear") against the dungeon it handed out in its entry reply: the enemy
// sets met, ending with the boss group's; the treasures and events met (or [null]);
// no parts; the turn counters; a stat hash for every member of the party it sent and
// none for the enemies; a hash for each skill on the field, in ascending id order.
#include <json/value.h>

#include <string>

class DungeonClearCheck {
 public:
  // Empty when the body holds, else what is wrong with it.
  static std::string check(const Json::Value& body, const Json::Value& entryReply);
};
