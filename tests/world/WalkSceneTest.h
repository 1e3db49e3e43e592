#pragma once
// The dungeon walk as a player meets it: the world tests' device, tables and local game
// server with its sample player logged in (WorldTest.h), the sample dungeon entered through
// "/dungeonEnt" (a monster group, the boss group, a treasure of 500 gold, an event
// part and a bag), played on the walk's 7 x 5 fixture map (WalkFixtures.h), driven by
// touches through the touch dispatcher.
#include <string>
#include <vector>

#include "WorldTest.h"
#include "world/Scene_Dungeon.h"

namespace walktest {

using worldtest::kFrame;

class WalkSceneTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The encounter rate of the walk's dungeon, in percent.
  static void setEncounterRate(int percent);
  // Scene 3 as the scene switch builds it, with draws of 0 (the first map variant,
  // the boxes' order below, an encounter whenever the rate is above 0): the event
  // reward at (5, 4), the bag at (0, 2), the treasure at (3, 0).
  static void registerWalk();
  // Enters the walk from `previousScene` through the loading scene and waits until
  // its fade-in has ended.
  static Scene_Dungeon* enterWalk(int previousScene);
  static Scene_Dungeon* runningWalk();

  static void tapButton(Scene_Dungeon* walk, int tag);
  // A tap on the arrow of `direction` beside the avatar.
  static void tapDirection(Scene_Dungeon* walk, int direction);
  // Runs until the walk waits: idle, at a junction or in the bag menu.
  static bool walkUntilWaiting(Scene_Dungeon* walk);
  // The fixture tables' skills do not play a fight to its end: once the first turn
  // has been fought and the next one waits, the running battle ends as won.
  static void winTheFight();

  std::vector<std::string> savedPaths_;
};

}  // namespace walktest
