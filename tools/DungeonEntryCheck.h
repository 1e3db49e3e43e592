#pragma once
// What the local game server checks in the body of a dungeon entry ("/dungeonEnt",
// "/spDungeonEnt"): a helping friend ("f_account"), when one is sent, is an account of
// the player's friend list.
#include <json/value.h>

#include <string>

class DungeonEntryCheck {
 public:
  static bool covers(const std::string& path);
  // Empty when the body holds, else what is wrong with it. `friendList` is the reply
  // of "/friendList".
  static std::string check(const Json::Value& body, const Json::Value& friendList);
};
