/*
 * Prepares a dungeon already entered on the local server, then puts the walk scene on screen and
 * plays it by touches. Set-up points the tables at the fixture maps, sends the entry and waits for
 * its monsters and party, which the walk needs before it is built. The entering helper then goes
 * from a blank scene through the regular scene switch to a walk whose random draws are all 0.
 * Tear-down removes the running scene before it restores the search paths.
 */
#include "WalkSceneTest.h"

#include "battle/Scene_Game.h"

#include "battle/BattleResultHash.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/storage/FileUtils.h"
#include "framework/BlankScene.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/WalkFixtures.h"

namespace walktest {

namespace {

constexpr int kIsland = 1;
constexpr int kArea = 101;
constexpr int kDungeon = 1001;

}  // namespace

void WalkSceneTest::SetUp() {
  WorldTest::SetUp();
  // A fatal failure in the base set-up only returns from that function, so it is checked here
  // before anything is built on it.
  if (HasFatalFailure()) return;
  server_.checkBattleResults(true);
  BattleResultHash::setKey("test-key-012");
  GameData* data = GameData::sharedDirector();
  NetworkManager* network = NetworkManager::sharedDirector();

  engine::FileUtils* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  std::vector<std::string> paths = savedPaths_;
  // Added at the end, so the folders already listed are searched first.
  paths.push_back(kMapsDir);
  files->setSearchPaths(paths);
  DataSheet* sheet = DataSheet::getInstance();
  sheet->m_areaDataMap[kArea].area_file_name = "walk_area";
  // The map's variant number is appended to this name: the first variant, which a draw of 0 picks,
  // is walk_meta_1.
  sheet->m_dungeonDataMap[kDungeon].metaName = "walk_meta";
  setEncounterRate(0);

  // The dungeon list opens the battle context; the helping-friend choice enters.
  data->setBattleType(0);
  // The request below carries an empty body, so the place to enter has to be in GameData before it
  // is sent.
  data->islandNo = kIsland;
  data->areaNo = kArea;
  data->dungeonNo = kDungeon;
  network->Send_Data(Request_DungeonEnt, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil(
      [data] { return !data->dungeonMonsters.empty() && data->enterParty.members[0].mon_id; }));
  // The scenarios count on this order: the ordinary group at index 0 and the boss at index 1.
  ASSERT_EQ(data->dungeonMonsters.size(), 2u);
  ASSERT_EQ(data->getDungeonBossIndex(), 1);
  registerWalk();
}

void WalkSceneTest::TearDown() {
  // The walk leaves while its maps can still be found, and two frames let the change take effect.
  engine::Director::getInstance()->runWithScene(BlankScene::scene());
  engine::runFrames(2, kFrame);
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  WorldTest::TearDown();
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

void WalkSceneTest::tapButton(Scene_Dungeon* walk, int tag) {
  for (engine::Node* item : walk->getButtonMenu()->getChildren()) {
    // Hidden items are passed over, so a tag shared with a hidden button still finds the visible
    // one.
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
  // The offsets are in map units from the avatar: with the avatar at (200, 100), direction 0 taps
  // the map point (125, 200).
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

void WalkSceneTest::winTheFight() {
  Scene_Game* battle = nullptr;
  ASSERT_TRUE(runUntil(
      [&battle] {
        // The cast gives null until the battle scene runs, and its context may come later still,
        // so each is tested before the next is used.
        battle = dynamic_cast<Scene_Game*>(engine::Director::getInstance()->getRunningScene());
        return battle && battle->getBattleContext() &&
               battle->getBattleContext()->getSkillTotalCount() > 0 &&
               battle->getBattleContext()->isTickOn();
      },
      60.0));
  battle->gameOver(Scene_Game::kOutcomeWin);
}

}  // namespace walktest
