#include "WalkSceneTest.h"

#include <chrono>

#include "battle/BattleResultHash.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "framework/BlankScene.h"
#include "framework/RequestChannel.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "framework/TableVersions.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"
#include "world/WalkFixtures.h"

namespace walktest {

namespace {

constexpr auto kRealTimeLimit = std::chrono::seconds(20);
constexpr int kIsland = 1;
constexpr int kArea = 101;
constexpr int kDungeon = 1001;

}  // namespace

void WalkSceneTest::SetUp() {
  ASSERT_TRUE(test::FixtureTables::load());
  GameData* data = GameData::sharedDirector();
  for (size_t i = 0; i < kTableVersionCount; ++i) {
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_VerInfoMon + static_cast<int>(i)),
        announcedTableVersion(data->versionInfo, i));
  }
  NetworkManager* network = NetworkManager::sharedDirector();
  RequestChannel::install(network);
  server_.checkBattleResults(true);
  BattleResultHash::setKey("test-key-012");
  ASSERT_TRUE(server_.start());
  data->versionInfo.request_addr = server_.address();
  network->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([data] { return data->userInfo.getLevel() > 0; }));

  engine::FileUtils* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  std::vector<std::string> paths = savedPaths_;
  paths.push_back(kMapsDir);
  files->setSearchPaths(paths);
  DataSheet* sheet = DataSheet::getInstance();
  sheet->m_areaDataMap[kArea].area_file_name = "walk_area";
  sheet->m_dungeonDataMap[kDungeon].metaName = "walk_meta";
  setEncounterRate(0);

  // The dungeon list opens the battle context; the helping-friend choice enters.
  data->setBattleType(0);
  data->islandNo = kIsland;
  data->areaNo = kArea;
  data->dungeonNo = kDungeon;
  network->Send_Data(Request_DungeonEnt, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil(
      [data] { return !data->dungeonMonsters.empty() && data->enterParty.members[0].mon_id; }));
  ASSERT_EQ(data->dungeonMonsters.size(), 2u);
  ASSERT_EQ(data->getDungeonBossIndex(), 1);
  registerWalk();
}

void WalkSceneTest::TearDown() {
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  engine::Director::getInstance()->runWithScene(BlankScene::scene());
  engine::runFrames(2, kFrame);
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  server_.stop();
}

void WalkSceneTest::setEncounterRate(int percent) {
  DataSheet::getInstance()->m_dungeonDataMap[kDungeon].mon_rate = percent;
}

void WalkSceneTest::registerWalk() {
  SceneRegistry::registerScene(SceneId_Dungeon, [] {
    Scene_Dungeon* walk = Scene_Dungeon::create();
    if (walk) walk->setRandomSource([] { return 0L; });
    return walk;
  });
}

Scene_Dungeon* WalkSceneTest::runningWalk() {
  return dynamic_cast<Scene_Dungeon*>(CommonLayer::getRunningScene());
}

Scene_Dungeon* WalkSceneTest::enterWalk(int previousScene) {
  BlankScene* before = BlankScene::scene();
  engine::Director::getInstance()->runWithScene(before);
  engine::runFrames(1, kFrame);
  GameData::sharedDirector()->currentSceneId = previousScene;
  before->replaceScene(SceneId_Dungeon);
  EXPECT_TRUE(runUntil([] { return runningWalk() != nullptr; }, 10.0));
  // The fade-in.
  engine::runFrames(30, kFrame);
  return runningWalk();
}

bool WalkSceneTest::runUntil(const std::function<bool()>& done, double limitSeconds) {
  return engine::runUntil(done, limitSeconds, kFrame);
}

bool WalkSceneTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, kRealTimeLimit);
}

void WalkSceneTest::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
  engine::runFrames(1, kFrame);
}

void WalkSceneTest::tapButton(Scene_Dungeon* walk, int tag) {
  for (engine::Node* item : walk->getButtonMenu()->getChildren()) {
    if (item->getTag() != tag || !item->isVisible()) continue;
    const engine::Size size = item->getContentSize();
    tapAt(item->convertToWorldSpace({size.width / 2, size.height / 2}));
    return;
  }
  ADD_FAILURE() << "no button " << tag;
}

void WalkSceneTest::tapDirection(Scene_Dungeon* walk, int direction) {
  // The middle of the direction's square beside the avatar, where its arrow points.
  static const engine::Vec2 kMiddles[kDirectionCount] = {
      {-75, 100}, {-75, -50}, {75, -50}, {75, 100}};
  const engine::Vec2 avatar = walk->getPlayerLayer()->getPosition();
  tapAt(walk->getAreaMap()->convertToWorldSpace(avatar + kMiddles[direction]));
}

bool WalkSceneTest::walkUntilWaiting(Scene_Dungeon* walk) {
  return runUntil(
      [walk] {
        const int state = walk->getDungeonState();
        return state == Scene_Dungeon::State_Idle || state == Scene_Dungeon::State_Junction ||
               state == Scene_Dungeon::State_BagMenu;
      },
      30.0);
}

std::vector<Json::Value> WalkSceneTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

void WalkSceneTest::picture(const std::string& name, int width, int height) const {
  const float pixelsPerPoint = engine::Director::getInstance()->getContentScaleFactor();
  assets_.writePicture(name, static_cast<int>(static_cast<float>(width) * pixelsPerPoint),
                       static_cast<int>(static_cast<float>(height) * pixelsPerPoint));
}

}  // namespace walktest
