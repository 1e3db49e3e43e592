#pragma once
// The local game server's side of the tutorial's dungeons for a player created by
// "/welcome" (an account from TutorialReply::kFirstAccount on): the new player starts
// with the first tutorial dungeon open; a successful "/dungeonClear" of the dungeon last
// entered marks it cleared (one more try) and opens the next dungeon of its area, so
// that the dungeon list follows the tutorial. The sample player's replies pass as they
// stand.
#include <json/value.h>

#include <mutex>

class TutorialDungeonReply {
 public:
  static constexpr int kFirstIsland = 1;
  static constexpr int kFirstArea = 101;
  static constexpr int kFirstDungeon = 1001;

  // The "USR_DUNGEON" rows of a new player.
  static Json::Value firstDungeons();

  // `playerUser` and `playerDungeons` are the logged-in player's "USR" and "USR_DUNGEON".
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& playerUser, const Json::Value& playerDungeons);

 private:
  std::mutex mutex_;
  int entered_ = 0;
};
