#pragma once
// The world map in tests: a fresh device and engine (960 x 640 window), the fixture
// tables, the local game server on loopback as the server, its sample player logged
// in (whose dungeon progress opens islands 1 and 2), and the packaged pictures the map is fitted by. The
// scene runs on simulated frames; the server's replies need real time, so waits for
// them pump frames on the clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "engine/base/RefPtr.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"
#include "world/Scene_WorldMap.h"

class Layer_Island;
namespace engine {
class Node;
}  // namespace engine

namespace worldtest {

constexpr float kFrame = 1.0f / 30.0f;
// The map picture, in points.
constexpr int kMapWidth = 640;
constexpr int kMapHeight = 400;

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the world map as if entered from `previousScene`.
  Scene_WorldMap* enterWorldMap(int previousScene);
  // Simulated frames until `done` holds or `limitSeconds` of frames have passed.
  static bool runUntil(const std::function<bool()>& done, double limitSeconds);
  // Frames on real time until `done` holds (the server answers on its own thread).
  static bool pumpUntil(const std::function<bool()>& done);
  // Enters the map from the hub and waits until its opening zoom and first list have
  // ended.
  Scene_WorldMap* enterIdleWorldMap();
  static void tapAt(const engine::Vec2& point);
  static void tapCentreOf(const engine::Node* node);
  static void tapIsland(const Scene_WorldMap* map, int island);
  // From the idle map: `island` opened and the door of its `area` tapped, which slides
  // the area's dungeon list in.
  Layer_Island* openAreaOfIsland(int island, int area);
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> received(const std::string& path) const;
  // A packaged picture of that size in points.
  void picture(const std::string& name, int width, int height) const;

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  engine::RefPtr<Scene_WorldMap> map_;
};

}  // namespace worldtest
