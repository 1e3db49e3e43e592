// The battle scene around the fight: the change into it through the loading scene,
// the speed and auto buttons, the pause menu on the back key and on a trip to the
// background, giving up, and the time scale when the scene leaves.
#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/EnterMenuLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/BlankScene.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "tutorial/Tutorial_Scene_Game.h"

namespace scenetest {
namespace {

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Null while any other scene runs, the loading scene included, so it can be polled to learn when
// the battle has arrived.
Scene_Game* runningBattle() { return dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene()); }

// Drives the battle from outside through touches, the back key and the application's background
// call, then reads the scheduler, the battle's clock and GameData to see what came of it.
class SceneFlowTest : public SceneTest {
 protected:
  // Starts the battle and runs until its turn loop has started.
  Scene_Game* readyBattle(bool autoMode) {
    Scene_Game* scene = startBattle(autoMode);
    EXPECT_TRUE(runUntil([scene] { return scene->getBattleContext()->isTickOn(); }, 10.0));
    return scene;
  }
  // Sends a real tap to the item's place on screen, so an item that is hidden, disabled or covered
  // would not react. The position is relative to the parent and has to be converted first. Tags 0
  // and 1 are the fast and normal speed, 3 is auto.
  static void tapMenuItem(Scene_Game* scene, int tag) {
    engine::Node* item = scene->getMenu()->getChildByTag(tag);
    engine::TouchDispatcher::getInstance()->tap(
        item->getParent()->convertToWorldSpace(item->getPosition()));
  }
};

TEST_F(SceneFlowTest, SceneIdsFourAndEightBuildTheBattleThroughTheLoadingScene) {
  // Scenes are looked up by id when they are changed, so both kinds must be registered before the
  // first replaceScene.
  Scene_Game::registerScenes();
  Tutorial_Scene_Game::registerScene();
  for (int sceneId : {SceneId_Battle, SceneId_TutorialBattle}) {
    // Each round starts from a blank scene. Without it the second wait would be satisfied at once
    // by the battle left from the first round.
    BlankScene* before = BlankScene::scene();
    engine::Director::getInstance()->runWithScene(before);
    // One frame makes the blank scene the running one before it is asked to replace itself.
    engine::runFrames(1, kFrame);
    before->replaceScene(sceneId);
    ASSERT_TRUE(engine::runUntil([] { return runningBattle() != nullptr; }, 20.0, kFrame))
        << sceneId;
    EXPECT_EQ(GameData::sharedDirector()->currentSceneId, sceneId);
    ASSERT_TRUE(runUntil([] { return runningBattle()->getBattleContext()->isTickOn(); }, 20.0));
    EXPECT_FALSE(ActorManager::getInstance()->getActors().empty());
  }
}

TEST_F(SceneFlowTest, TheSpeedButtonsSwitchTheTimeScaleAndItIsBackAtOneAfterTheScene) {
  GameData::sharedDirector()->battleSpeedFactor = 2;
  Scene_Game* scene = readyBattle(true);
  EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);
  tapMenuItem(scene, 0);
  EXPECT_TRUE(GameData::sharedDirector()->speedUp);
  EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), GameUtil::getFastGameSpeed());
  // The line above ties the scale to GameUtil, this one fixes the number: a speed factor of 2
  // gives a time scale of 4.
  EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 4.0f);
  tapMenuItem(scene, 1);
  EXPECT_FALSE(GameData::sharedDirector()->speedUp);
  EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);

  // The speed is left on when the scene is replaced, so there is something to reset. The scheduler
  // outlives the scene and would otherwise run whatever comes next at 4.
  tapMenuItem(scene, 0);
  engine::Director::getInstance()->runWithScene(BlankScene::scene());
  engine::runFrames(2, kFrame);
  EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f) << "leaving the battle resets the speed";
}

TEST_F(SceneFlowTest, TurningAutoOnHandsAWaitingTurnToTheFighter) {
  // Gives the box picture a known size, since the tap below aims at a fixed distance from the
  // window's right edge.
  picture("game_setbox.png", 120, 47);
  Scene_Game* scene = readyBattle(false);
  ASSERT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, 300.0));
  // Taken before auto is turned on, while this fighter is the one waiting for the player.
  // Afterwards another could already be active.
  Actor* active = ActorManager::getInstance()->getActiveActor();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The auto area of the settings box, which has slid in.
  engine::TouchDispatcher::getInstance()->tap({window.width - 100.0f, 20.0f});
  EXPECT_TRUE(GameData::sharedDirector()->battleAutoOn);
  EXPECT_TRUE(scene->getBattleContext()->isAutoMode());
  EXPECT_FALSE(scene->isSkillBoxShown());
  EXPECT_FALSE(active->isIdle()) << "the fighter's own choice plays";
  EXPECT_TRUE(scene->getMenu()->getChildByTag(3)->isVisible());

  // The auto item turns it off again.
  tapMenuItem(scene, 3);
  EXPECT_FALSE(GameData::sharedDirector()->battleAutoOn);
  EXPECT_FALSE(scene->getBattleContext()->isAutoMode());
}

TEST_F(SceneFlowTest, TheBackKeyPausesAndResumesTheBattle) {
  Scene_Game* scene = readyBattle(true);
  // The battle has its own clock, apart from the frames. The pause must stop that clock exactly
  // while three seconds of frames go by.
  const double before = scene->getBattleContext()->clock().now();
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  ASSERT_TRUE(scene->getPauseMenu()->isOpen());
  engine::runFor(3.0, kFrame);
  EXPECT_DOUBLE_EQ(scene->getBattleContext()->clock().now(), before) << "the battle stands still";

  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  // The menu takes a moment to close, so the frames come first and the clock is checked only after
  // a further second.
  engine::runFor(0.5, kFrame);
  EXPECT_FALSE(scene->getPauseMenu()->isOpen());
  engine::runFor(1.0, kFrame);
  EXPECT_GT(scene->getBattleContext()->clock().now(), before);
}

TEST_F(SceneFlowTest, GoingToTheBackgroundOpensThePauseMenuUnlessAResultShows) {
  Scene_Game* scene = readyBattle(true);
  scene->applicationDidEnterBackground();
  EXPECT_TRUE(scene->getPauseMenu()->isOpen());
  // The menu is closed again and given time to go, otherwise the last check would see the one
  // opened here and not a new one.
  scene->getPauseMenu()->setActive(false);
  engine::runFor(0.5, kFrame);

  // A loss puts up its result layer at once, and this layer is what must keep the menu from
  // opening.
  scene->gameOver(Scene_Game::kOutcomeLose);
  ASSERT_NE(scene->getResultLayer(), nullptr);
  scene->applicationDidEnterBackground();
  EXPECT_FALSE(scene->getPauseMenu()->isOpen());
}

TEST_F(SceneFlowTest, ABattleWaitingForItsResultCannotBePausedOrGivenUpAgain) {
  Scene_Game* scene = readyBattle(true);
  scene->gameOver(Scene_Game::kOutcomeWin);  // the boss: the clear request is on its way
  // Unlike the loss in the test above, nothing is on screen yet, so the result layer cannot be
  // what blocks the pause. The ended battle itself has to refuse it, on both ways into the menu.
  ASSERT_EQ(scene->getResultLayer(), nullptr);
  scene->applicationDidEnterBackground();
  EXPECT_FALSE(scene->getPauseMenu()->isOpen());
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_FALSE(scene->getPauseMenu()->isOpen());
}

TEST_F(SceneFlowTest, GivingUpLeavesTheDungeonForTheWorldMap) {
  Scene_Game* scene = readyBattle(true);
  scene->getPauseMenu()->setActive(true);
  // Button 0 of the exit popup confirms. The callback is called directly, so the popup itself is
  // never opened.
  scene->getPauseMenu()->callback_PopupButton(PopupType_BattleExit, 0);
  engine::runFor(0.2, kFrame);
  EXPECT_TRUE(scene->isEnded());
  EXPECT_EQ(scene->getOutcome(), Scene_Game::kOutcomeLeft);
  EXPECT_EQ(GameData::sharedDirector()->getDungeonEnterState(), TileMapEnterState_AfterLeave);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_WorldMap);
  // Giving up is settled without reporting a clear to the server.
  EXPECT_TRUE(received("/dungeonClear").empty());
}

}  // namespace
}  // namespace scenetest
