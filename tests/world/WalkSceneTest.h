#pragma once
// The dungeon walk as a player meets it: the fixture tables, the local game server on
// loopback with its sample player logged in and the sample dungeon entered through
// "/dungeonEnt" (a monster group, the boss group, a treasure of 500 gold, an event
// part and a bag), played on the walk's 7 x 5 fixture map (WalkFixtures.h). The walk
// runs on simulated frames and is driven by touches through the touch dispatcher; the
// server's replies need real time, so waits for them pump frames on the clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"
#include "world/Scene_Dungeon.h"

namespace walktest {

constexpr float kFrame = 1.0f / 30.0f;

class WalkSceneTest : public ::testing::Test {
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

  static bool runUntil(const std::function<bool()>& done, double limitSeconds);
  static bool pumpUntil(const std::function<bool()>& done);
  static void tapAt(const engine::Vec2& point);
  static void tapButton(Scene_Dungeon* walk, int tag);
  // A tap on the arrow of `direction` beside the avatar.
  static void tapDirection(Scene_Dungeon* walk, int direction);
  // Runs until the walk waits: idle, at a junction or in the bag menu.
  static bool walkUntilWaiting(Scene_Dungeon* walk);
  std::vector<Json::Value> received(const std::string& path) const;
  // A packaged picture of that size in points.
  void picture(const std::string& name, int width, int height) const;

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  std::vector<std::string> savedPaths_;
};

}  // namespace walktest
