// The tutorial battle: the step each entry moves to, the first and third battles held
// back by their scripts, the boss clear against the local game server with its step
// and its result window, and the ways back to the tutorial hub.
#include "SceneTest.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_ResultLayer.h"
#include "tutorial/Tutorial_Scene_Game.h"

namespace scenetest {
namespace {

// Ceiling handed to runUntil for a battle that plays itself to the end; the other waits in these
// tests need 5 to 30.
constexpr double kBattleLimit = 900.0;

// Null means either that no result layer is up yet or that it is of another type, so a test can
// poll this until the right window appears.
Tutorial_ResultLayer* resultOf(const Scene_Game* scene) {
  return dynamic_cast<Tutorial_ResultLayer*>(scene->getResultLayer());
}

// A button's position is relative to its parent, so the parent does the conversion to world space
// before the touch is sent.
void tapButton(ResultLayer* result, int tag) {
  engine::Node* button = result->getButton(tag);
  engine::TouchDispatcher::getInstance()->tap(
      button->getParent()->convertToWorldSpace(button->getPosition()));
}

class TutorialBattleTest : public SceneTest {
 protected:
  // The step, the scene id, auto battle and the seed are set before create(), so the scene already
  // finds them while it is built and entered. The pointer returned is the one kept in scene_, and
  // the next call puts another scene in its place.
  Tutorial_Scene_Game* enterAtStep(int step) {
    GameData* data = GameData::sharedDirector();
    data->setTutorialStep(step);
    data->currentSceneId = SceneId_TutorialBattle;
    data->setBattleAutoOn(true);
    Scene_Game::setNextBattleSeed(kSeed);
    scene_ = Tutorial_Scene_Game::create();
    engine::Director::getInstance()->runWithScene(scene_);
    engine::runFrames(1, kFrame);
    return static_cast<Tutorial_Scene_Game*>(scene_);
  }
};

TEST_F(TutorialBattleTest, EnteringMovesTheStepAndTheFirstAndThirdBattlesWaitForTheirScripts) {
  struct Case {
    // step is what the player arrives with, after is what entry turns it into, and held marks a
    // battle that must wait for its scripts.
    int step;
    int after;
    bool held;
  };
  const Case cases[] = {
      {eTutorialStep_BasecampWelcome, eTutorialStep_Battle1, true},
      {eTutorialStep_Battle1, eTutorialStep_Battle2, false},
      {eTutorialStep_DungeonClear, eTutorialStep_DungeonClear, false},
      {eTutorialStep_HomeQuestRecieve_2, eTutorialStep_Battle3, true},
      {eTutorialStep_Battle3, eTutorialStep_Battle4, false},
      {eTutorialStep_HomeQuestRecieve_3, eTutorialStep_HomeQuestRecieve_3, false},
  };
  for (const Case& c : cases) {
    Tutorial_Scene_Game* scene = enterAtStep(c.step);
    EXPECT_EQ(GameData::sharedDirector()->tutorialStep, c.after) << c.step;
    // A battle as usual starts within four seconds; a held one only after its scripts.
    const auto started = [scene] {
      return scene->getBattleContext()->isTickOn() ||
             scene->getBattleContext()->getSkillTotalCount() > 0;
    };
    engine::runFor(1.0, kFrame);
    EXPECT_EQ(scene->getCircle().isShown(), c.held) << c.step;
    // With the second above this makes five in all: a normal battle must be running by now, a held
    // one must not. The held one then gets up to 20 more.
    engine::runFor(4.0, kFrame);
    EXPECT_EQ(started(), !c.held) << c.step;
    EXPECT_TRUE(runUntil(started, 20.0)) << c.step;
    if (c.held) {
      EXPECT_TRUE(scene->isTouchEnabled()) << "the scripts gave the touch back " << c.step;
    }
    EXPECT_FALSE(scene->getCircle().isShown()) << c.step;
  }
}

// Entry already moves the step, so the clear starts from the moved one. From Battle1 the player
// enters at Battle2 and the clear sets DungeonClear; from Battle3 entry gives Battle4 and the
// clear leaves it there.
TEST_F(TutorialBattleTest, TheBossClearSetsStepFiveOnlyInTheFirstDungeonAndLeadsHome) {
  struct Case {
    int step;
    int afterClear;
    bool pointsHome;
  };
  const Case cases[] = {
      {eTutorialStep_Battle1, eTutorialStep_DungeonClear, true},
      {eTutorialStep_Battle3, eTutorialStep_Battle4, false},
  };
  for (const Case& c : cases) {
    // Both rounds share the server, so its record is emptied for the count of exactly one request
    // to cover this battle alone.
    server_.clearReceived();
    Tutorial_Scene_Game* scene = enterAtStep(c.step);
    ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit)) << c.step;
    ASSERT_EQ(scene->getOutcome(), Scene_Game::kOutcomeWin);
    ASSERT_TRUE(pumpUntil([scene] { return resultOf(scene) != nullptr; })) << c.step;
    EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0) << "the body was accepted";
    ASSERT_EQ(received("/dungeonClear").size(), 1u);
    const Json::Value body = received("/dungeonClear").front();
    // body is const, so asking for a missing member yields null and adds nothing; an absent part
    // and an explicit null both pass.
    EXPECT_TRUE(body["part"].isNull());
    EXPECT_TRUE(body["treasure"].isArray() && body["event"].isArray());
    EXPECT_EQ(GameData::sharedDirector()->tutorialStep, c.afterClear);

    Tutorial_ResultLayer* result = resultOf(scene);
    EXPECT_EQ(result->getType(), ResultLayer::kClear);
    EXPECT_FALSE(result->getButton(ResultLayer::kCheck)->isVisible());
    EXPECT_FALSE(result->getButton(ResultLayer::kGoAgain)->isVisible());
    ASSERT_TRUE(
        runUntil([result] { return result->getButton(ResultLayer::kHome)->isEnabled(); }, 30.0));
    EXPECT_FALSE(result->getButton(ResultLayer::kCheck)->isEnabled());
    EXPECT_EQ(result->getArrow() != nullptr, c.pointsHome);
    EXPECT_EQ(result->getCircle().isShown(), c.pointsHome);
    engine::runFrames(2, kFrame);
    tapButton(result, ResultLayer::kHome);
    // No frame runs between the tap and these checks, so the button's handler must set the scene
    // id and the enter state at once.
    EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_TutorialHub) << c.step;
    EXPECT_EQ(GameData::sharedDirector()->getDungeonEnterState(), TileMapEnterState_AfterWin);
  }
}

// Leaving goes to the hub from within gameOver, while a loss first puts up a result window whose
// give-up button has to be tapped. Both must end in the same enter state.
TEST_F(TutorialBattleTest, LeavingOrGivingUpReturnsToTheTutorialHubWithoutARequest) {
  for (const int outcome : {Scene_Game::kOutcomeLeft, Scene_Game::kOutcomeLose}) {
    Tutorial_Scene_Game* scene = enterAtStep(eTutorialStep_DungeonClear);
    ASSERT_TRUE(runUntil([scene] { return scene->getBattleContext()->isTickOn(); }, 10.0));
    scene->gameOver(outcome);
    if (outcome == Scene_Game::kOutcomeLose) {
      Tutorial_ResultLayer* result = resultOf(scene);
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->getType(), ResultLayer::kLose);
      // The button stands 80 to the right of the centre: a window 960 wide would put it at 560.
      const float middle = engine::Director::getInstance()->getWinSize().width / 2.0f;
      EXPECT_FLOAT_EQ(result->getButton(ResultLayer::kGiveUp)->getPositionX(), middle + 80.0f);
      // The tap has to wait until the menu takes touches.
      ASSERT_TRUE(runUntil([result] { return result->getButtonMenu()->isTouchEnabled(); }, 5.0));
      tapButton(result, ResultLayer::kGiveUp);
    }
    EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_TutorialHub) << outcome;
    EXPECT_EQ(GameData::sharedDirector()->getDungeonEnterState(), TileMapEnterState_AfterLeave);
  }
  // The record is not cleared between the rounds, so this covers both outcomes.
  EXPECT_TRUE(received("/dungeonClear").empty());
}

}  // namespace
}  // namespace scenetest
