/*
 * Looks up the helper named in a dungeon entry among the player's friends; a body naming none
 * passes.
 */
#include "DungeonEntryCheck.h"

bool DungeonEntryCheck::covers(const std::string& path) {
  return path == "/dungeonEnt" || path == "/spDungeonEnt";
}

std::string DungeonEntryCheck::check(const Json::Value& body, const Json::Value& friendList) {
  if (!body.isMember("f_account")) return {};
  const Json::Value& account = body["f_account"];
  if (!account.isIntegral()) return "f_account is not a number";
  const Json::Value& friends = friendList["F_LIST"];
  if (friends.isArray()) {
    for (const Json::Value& record : friends) {
      // isIntegral also accepts numbers beyond the int range, so both sides are compared as 64-bit
      // values.
      if (record["account"].isIntegral() && record["account"].asInt64() == account.asInt64()) {
        return {};
      }
    }
  }
  return "f_account is not a friend";
}
