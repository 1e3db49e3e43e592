/*
 * Runs the world map scene against a local game server and drives it with simulated frames and
 * taps. SetUp goes in a fixed order: tables, stored versions, network channel, server, login,
 * pictures. A test then enters the map, and the entering helpers build on one another, from a bare
 * entry to an idle map to an opened area. Waits for a server reply go through pumpUntil, which is
 * bounded by real time, while waits for animation go through runUntil, which is bounded by
 * simulated time.
 */
#include "WorldTest.h"

#include <chrono>

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/storage/UserDefault.h"
#include "framework/RequestChannel.h"
#include "framework/SceneId.h"
#include "framework/TableVersions.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"
#include "world/Layer_Island.h"

namespace worldtest {

namespace {

constexpr auto kRealTimeLimit = std::chrono::seconds(20);
constexpr double kSettleSeconds = 3.0;

}  // namespace

void WorldTest::SetUp() {
  ASSERT_TRUE(test::FixtureTables::load());
  GameData* data = GameData::sharedDirector();
  // The downloaded tables are those the version record announces.
  for (size_t i = 0; i < kTableVersionCount; ++i) {
    // The index i serves both as the offset from UserDefaultKey_VerInfoMon and as the position in
    // the version record, so those keys have to stay consecutive and in the record's order.
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_VerInfoMon + static_cast<int>(i)),
        announcedTableVersion(data->versionInfo, i));
  }
  NetworkManager* network = NetworkManager::sharedDirector();
  RequestChannel::install(network);
  ASSERT_TRUE(server_.start());
  // Set before the login below is sent, so that the request goes to the local server.
  data->versionInfo.request_addr = server_.address();

  // The sample player logs in: on island 1 area 101 holds 1001 cleared, 1002 tried
  // and 1003 untried, area 102 is still closed; on island 2 area 201 holds 2001 untried.
  network->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
  // The login is answered asynchronously; dungeon 2001 appearing in the progress shows that the
  // reply has been taken in, and the checks after it rely on that.
  ASSERT_TRUE(pumpUntil([data] { return data->userDungeonInfo.dungeons.count(2001) == 1; }));
  ASSERT_EQ(data->userInfo.getLevel(), 12);
  ASSERT_EQ(data->tutorialStep, 0);

  picture("world_map.png", kMapWidth, kMapHeight);
  picture("island_01.png", 480, 320);
  picture("island_02.png", 480, 320);
  picture("ui_Area_door-open.png", 60, 80);
}

// Pending requests are drained while the map and the server still exist. The result of the wait is
// ignored, so running into the time limit does not fail the test by itself.
void WorldTest::TearDown() {
  // The map may still wait for a reply or run a transition.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  map_ = nullptr;
  server_.stop();
}

// The scene ids are set before the scene is created. The returned pointer is borrowed from map_,
// so it should not be used after another entry or after TearDown.
Scene_WorldMap* WorldTest::enterWorldMap(int previousScene) {
  GameData* data = GameData::sharedDirector();
  data->previousSceneId = previousScene;
  data->currentSceneId = SceneId_WorldMap;
  map_ = Scene_WorldMap::create();
  engine::Director::getInstance()->runWithScene(map_.get());
  engine::runFrames(1, kFrame);
  return map_.get();
}

Scene_WorldMap* WorldTest::enterIdleWorldMap() {
  Scene_WorldMap* map = enterWorldMap(SceneId_Hub);
  // The first list needs the server and so real time; the state after it needs frames alone.
  // EXPECT is used because ASSERT cannot return from a function with a result, so the map is
  // returned even after a failed wait.
  EXPECT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
  EXPECT_TRUE(runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_Idle; },
                       kSettleSeconds));
  return map;
}

bool WorldTest::runUntil(const std::function<bool()>& done, double limitSeconds) {
  return engine::runUntil(done, limitSeconds, kFrame);
}

bool WorldTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, kRealTimeLimit);
}

void WorldTest::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
  engine::runFrames(1, kFrame);
}

void WorldTest::tapCentreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
}

void WorldTest::tapIsland(const Scene_WorldMap* map, int island) {
  // The rectangle's centre is tapped without conversion, so it is taken to be in world coordinates
  // already, unlike a node's size in tapCentreOf.
  const engine::Rect rect = map->getIslandRect(island);
  tapAt({rect.getMidX(), rect.getMidY()});
}

Layer_Island* WorldTest::openAreaOfIsland(int island, int area) {
  Scene_WorldMap* map = enterIdleWorldMap();
  tapIsland(map, island);
  EXPECT_TRUE(
      runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 2.0));
  // Gives the opened island about nine more frames before its door is located and tapped. One
  // frame runs after the tap, so a caller that needs the list in place has to wait for it.
  engine::runFor(0.3, kFrame);
  Layer_Island* view = map->getIslandLayer(island);
  tapCentreOf(view->getDoor(area));
  return view;
}

std::vector<Json::Value> WorldTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

void WorldTest::picture(const std::string& name, int width, int height) const {
  // Sizes are given in points and written in pixels: at a scale factor of 2, a width of 640
  // becomes 1280.
  const float pixelsPerPoint = engine::Director::getInstance()->getContentScaleFactor();
  assets_.writePicture(name, static_cast<int>(static_cast<float>(width) * pixelsPerPoint),
                       static_cast<int>(static_cast<float>(height) * pixelsPerPoint));
}

}  // namespace worldtest
