#pragma once
// The local game server's side of the tutorial's dungeons for a player created by
// "/welcome" (an account from TutorialReply::kFirstAccount on): the new player starts
// with the first tutorial dungeon open; a successful "/dungeonClear" of the dungeon last
// entered marks it cleared (one more try) and opens the next dungeon of its area, so
// that the dungeon list follows the tutorial. The clear's monsters and parts are the new
// player's own: the sample player's rows are left out of every clear, and a first clear drops a level-1
// monster (kDropMonster, the fusion material of the laboratory's course) and kDropParts
// more of each enchant part of that course. The sample player's replies pass as they stand.
#include <json/value.h>

#include <functional>
#include <mutex>
#include <string>

class KeptMonsters;

class TutorialDungeonReply {
 public:
  static constexpr int kFirstIsland = 1;
  static constexpr int kFirstArea = 101;
  static constexpr int kFirstDungeon = 1001;
  static constexpr int kDropMonster = 101;
  static constexpr int kDropParts = 5;
  static constexpr int kDropPartIds[] = {1, 2};

  // The "USR_DUNGEON" rows of a new player.
  static Json::Value firstDungeons();

  // `player` gives the logged-in player's members ("USR", "USR_DUNGEON", "USR_PART",
  // "USR_MON"); `monsters` the monsters held.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     KeptMonsters& monsters,
                     const std::function<Json::Value(const std::string&)>& player);

 private:
  std::mutex mutex_;
  int entered_ = 0;
};
