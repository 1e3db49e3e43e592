// The tutorial's dungeon walk (scene 10) played by touches: the walk button pointed at
// after the first dungeon's script, the auto and option buttons left out, the encounter
// going to the tutorial battle and the won fight back to the tutorial walk, and the
// option popup's leave going straight to the tutorial hub.
#include <gtest/gtest.h>

#include "WalkSceneTest.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/BlankScene.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_ResultLayer.h"
#include "tutorial/Tutorial_Scene_Dungeon.h"
#include "tutorial/Tutorial_Scene_Game.h"
#include "world/DungeonBox.h"
#include "world/DungeonSelectLayer.h"
#include "world/Layer_Island.h"

namespace walktest {
namespace {

// Passed to Scene_Game before the battle scene is built, so the fight's random course is the same
// on each run.
constexpr long kBattleSeed = 20261226;
// The button tag handed to callback_PopupButton when the option popup's leave is chosen.
constexpr int kLeaveTag = 3;

// Null while a scene of another type runs, the loading scene included, so the same call serves as
// the end condition of the waits below.
Tutorial_Scene_Dungeon* runningTutorialWalk() {
  return dynamic_cast<Tutorial_Scene_Dungeon*>(CommonLayer::getRunningScene());
}

Tutorial_Scene_Game* runningTutorialBattle() {
  return dynamic_cast<Tutorial_Scene_Game*>(CommonLayer::getRunningScene());
}

class TutorialDungeonWalkTest : public WalkSceneTest {
 protected:
  void SetUp() override {
    WalkSceneTest::SetUp();
    // The builder runs anew for each entry into scene 10, so the walk reopened after a fight also
    // draws 0. With that draw an encounter comes whenever the rate is above 0.
    SceneRegistry::registerScene(SceneId_TutorialDungeon, [] {
      Tutorial_Scene_Dungeon* walk = Tutorial_Scene_Dungeon::create();
      if (walk) walk->setRandomSource([] { return 0L; });
      return walk;
    });
    Tutorial_Scene_Game::registerScene();
  }

  // Scene 10 entered at `step` from the world map, its fade-in ended.
  static Tutorial_Scene_Dungeon* enterTutorialWalk(int step) {
    // The step has to stand before the scene is built, because the walk chooses by it whether to
    // point at the walk button.
    GameData::sharedDirector()->setTutorialStep(step);
    BlankScene* before = BlankScene::scene();
    engine::Director::getInstance()->runWithScene(before);
    engine::runFrames(1, kFrame);
    // Written by hand after the blank scene has started, so that the switch on the next line sees
    // the world map as the scene being left.
    GameData::sharedDirector()->currentSceneId = SceneId_WorldMap;
    before->replaceScene(SceneId_TutorialDungeon);
    // A fatal assertion cannot be used in a function that returns a value. On a timeout the result
    // is null, which the callers check before using it.
    EXPECT_TRUE(runUntil([] { return runningTutorialWalk() != nullptr; }, 10.0));
    engine::runFrames(30, kFrame);
    return runningTutorialWalk();
  }

  // A button that is missing from the menu and one that is present but hidden both count as not
  // shown.
  static bool shown(const Scene_Dungeon* walk, int tag) {
    for (engine::Node* item : walk->getButtonMenu()->getChildren()) {
      if (item->getTag() == tag && item->isVisible()) return true;
    }
    return false;
  }
};

TEST_F(TutorialDungeonWalkTest,
       TheFirstDungeonPointsAtWalkAndItsEncounterFightsInTheTutorialBattle) {
  GameData* data = GameData::sharedDirector();
  // No touch is made during the fight, so auto battle has to play the first turn that winTheFight
  // waits for.
  data->setBattleAutoOn(true);
  Scene_Game::setNextBattleSeed(kBattleSeed);
  // The fixture's set-up leaves the rate at 0, at which a walk meets only the fixed fights. It is
  // raised before the walk is entered.
  setEncounterRate(100);
  // The reference keeps the walk readable while the switch to the battle is under way.
  engine::RefPtr<Tutorial_Scene_Dungeon> walk = enterTutorialWalk(eTutorialStep_BasecampWelcome);
  ASSERT_TRUE(walk);
  EXPECT_TRUE(shown(walk.get(), Scene_Dungeon::Button_Go));
  EXPECT_FALSE(shown(walk.get(), Scene_Dungeon::Button_Auto));
  EXPECT_FALSE(shown(walk.get(), Scene_Dungeon::Button_Pause));
  // The walk script ended (the test tables hold none): circle and arrow on the walk button.
  EXPECT_TRUE(walk->getCircle().isShown());
  ASSERT_NE(walk->getTutorialArrow(), nullptr);
  const float width = engine::Director::getInstance()->getWinSize().width;
  EXPECT_FLOAT_EQ(walk->getTutorialArrow()->getPositionX(), width - 65.0f);

  // One tap removes both pointers at once. From there the walk runs into its encounter without
  // another touch.
  tapButton(walk.get(), Scene_Dungeon::Button_Go);
  EXPECT_EQ(walk->getTutorialArrow(), nullptr);
  EXPECT_FALSE(walk->getCircle().isShown());
  ASSERT_TRUE(runUntil([] { return runningTutorialBattle() != nullptr; }, 10.0));
  EXPECT_EQ(data->currentSceneId, SceneId_TutorialBattle);
  EXPECT_EQ(data->tutorialStep, eTutorialStep_Battle1);

  Tutorial_Scene_Game* battle = runningTutorialBattle();
  winTheFight();
  ASSERT_NE(dynamic_cast<Tutorial_ResultLayer*>(battle->getResultLayer()), nullptr);
  // Nothing is tapped on the result of a won encounter: it leads back to the walk by itself.
  ASSERT_TRUE(runUntil([] { return runningTutorialWalk() != nullptr; }, 10.0));
  EXPECT_EQ(data->getDungeonEnterState(), TileMapEnterState_AfterWin);
  // The same thirty frames in which the first entry brought up its circle, so a circle missing
  // after them was really left out.
  engine::runFrames(30, kFrame);
  EXPECT_EQ(data->tutorialStep, eTutorialStep_Battle1) << "the walk itself moves no step";
  EXPECT_FALSE(runningTutorialWalk()->getCircle().isShown()) << "the script is the first entry's";
}

// The first dungeon from its box in the list to the boss clear: the step ends at 5 and
// the result's home button leads to the tutorial hub.
TEST_F(TutorialDungeonWalkTest, TheFirstDungeonFromItsBoxToTheBossClearEndsAtStepFive) {
  picture("area_dungeon_select_background.png", 300, 640);
  picture("area_dungeon_button.png", 280, 64);
  GameData* data = GameData::sharedDirector();
  data->setTutorialStep(eTutorialStep_BasecampWelcome);
  data->userInfo.stamina = 40;
  data->userInfo.stamina_remain_sec = 0;
  // A walk left on auto in an earlier session: the tutorial has no button to turn it off.
  data->setDungeonAutoOn(true);
  data->setBattleAutoOn(true);
  Scene_Game::setNextBattleSeed(kBattleSeed);
  engine::RefPtr<Layer_Island> view = openAreaOfIsland(1, 101);
  engine::runFor(0.6, kFrame);
  DungeonSelectLayer* list = view->getDungeonSelectLayer();
  ASSERT_NE(list, nullptr);
  const DungeonBox* first = list->getBoxes().front().get();
  // The point is given in the box's own coordinates and converted, so the tap lands on the name
  // wherever the list has placed the box.
  tapAt(first->convertToWorldSpace({90.0f, 20.0f}));
  ASSERT_TRUE(pumpUntil([] { return runningTutorialWalk() != nullptr; }));
  // Lets go of the island view, which this reference would otherwise keep alive behind the walk.
  view = nullptr;

  // The walk button is not tapped here: the auto setting carries the walk along. With the
  // encounter rate still 0 the fight it reaches is the boss's, hence the long limit for the whole
  // route.
  ASSERT_TRUE(runUntil([] { return runningTutorialBattle() != nullptr; }, 120.0));
  EXPECT_EQ(data->appearMonKind, DungeonMonsterData::kBossGrade);
  EXPECT_EQ(data->tutorialStep, eTutorialStep_Battle1);
  Tutorial_Scene_Game* battle = runningTutorialBattle();
  winTheFight();
  // The request's arrival at the server does not mean its answer is back. The step moves with the
  // answer, so the wait also covers the client's pending requests, and two more frames follow.
  ASSERT_TRUE(pumpUntil([this] {
    return received("/dungeonClear").size() == 1 &&
           engine::HttpClient::getInstance()->pendingCount() == 0;
  }));
  engine::runFrames(2, kFrame);
  EXPECT_EQ(data->tutorialStep, eTutorialStep_DungeonClear);
  auto* result = dynamic_cast<Tutorial_ResultLayer*>(battle->getResultLayer());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getType(), ResultLayer::kClear);
  ASSERT_TRUE(
      runUntil([result] { return result->getButton(ResultLayer::kHome)->isEnabled(); }, 30.0));
  EXPECT_NE(result->getArrow(), nullptr) << "the home button is pointed at";
  engine::Node* home = result->getButton(ResultLayer::kHome);
  // A node's position is counted in its parent's coordinates, so the parent does the conversion.
  tapAt(home->getParent()->convertToWorldSpace(home->getPosition()));
  EXPECT_EQ(data->currentSceneId, SceneId_TutorialHub);
  EXPECT_EQ(data->tutorialStep, eTutorialStep_DungeonClear);
  // The scene number changes with the tap, while the switch itself still needs frames to finish
  // before the fixture is torn down.
  engine::runFrames(30, kFrame);
}

TEST_F(TutorialDungeonWalkTest, LeavingFromTheOptionPopupGoesToTheTutorialHubAtOnce) {
  Tutorial_Scene_Dungeon* walk = enterTutorialWalk(eTutorialStep_DungeonClear);
  ASSERT_NE(walk, nullptr);
  EXPECT_FALSE(walk->getCircle().isShown());
  EXPECT_EQ(walk->getTutorialArrow(), nullptr);
  walk->enterOption(true);
  ASSERT_NE(PopupManager::sharedDirector()->currentPopup(), nullptr);
  // Calls the popup's answer directly instead of touching its button. The popup's removal and the
  // new scene number are both checked before another frame runs.
  walk->callback_PopupButton(PopupType_DungeonOption, kLeaveTag);
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup(), nullptr) << "no confirmation";
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_TutorialHub);
  engine::runFrames(30, kFrame);
}

}  // namespace
}  // namespace walktest
