#pragma once
// The shown battle in tests: a fresh device and engine (960 x 640 window), the
// fixture tables with battle-ready skill rows, the local game server on loopback as
// the server, a test hash key, and a dungeon entered through the server's sample
// "/dungeonEnt" reply, met at its boss group. The battle runs on simulated frames;
// the server's replies need real time, so waits for them pump frames on the clock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "battle/Scene_Game.h"
#include "core/MonCreateData.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

// Failure messages show JSON values as text.
namespace Json {
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.toStyledString(); }
}  // namespace Json

namespace scenetest {

constexpr float kFrame = 1.0f / 30.0f;
constexpr long kSeed = 20261226;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the battle scene for the game state and runs it at once.
  Scene_Game* startBattle(bool autoMode, long seed = kSeed);
  // Simulated frames until `done` holds or `limitSeconds` of frames have passed.
  static bool runUntil(const std::function<bool()>& done, double limitSeconds);
  // Frames on real time until `done` holds (the server answers on its own thread).
  static bool pumpUntil(const std::function<bool()>& done);
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> received(const std::string& path) const;
  // A packaged picture of that size (its PNG header is all the engine reads).
  void picture(const std::string& name, int width, int height) const;
  // A packaged file with the content of a fixture file.
  void packageFixture(const std::string& name, const std::string& fixture) const;
  // The stat blocks of both sides as the scene builds them.
  static std::vector<MonCreateData> partyBlocks();
  static std::vector<MonCreateData> enemyBlocks();

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  Scene_Game* scene_ = nullptr;
};

}  // namespace scenetest
