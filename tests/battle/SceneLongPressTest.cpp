// The battle HUD's summary popup: a fighter held on the field opens it from the
// fighter's stat block (enemies against the left edge, the player's against the
// right), a moving touch does not, a hard press does at the next tick, the touch that
// opened it chooses no target, and a tap on the chat ticker shows its monster.
#include "SceneTest.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/SceneBattlePresentation.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/MenuTopUi.h"
#include "framework/MultiColorLabel2.h"
#include "network/ReceivedData.h"

namespace scenetest {
namespace {

// Holds the battle still on a player's turn and sends touches with an id, a place and sometimes a
// force. The summary layer is one shared object, so each test closes it again before it ends.
class SceneLongPressTest : public SceneTest {
 protected:
  // The player's turn with the skill box up: nobody moves.
  Scene_Game* startOnPlayersTurn() {
    // Auto must be off: the fight then stops at the first turn that waits for the player, and the
    // fighters stay where a touch was aimed.
    Scene_Game* scene = startBattle(false);
    EXPECT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, 900.0));
    engine::runFor(0.3, kFrame);
    return scene;
  }

  // The middle of a fighter's skeleton, in window points.
  static engine::Vec2 onFighter(const Scene_Game* scene, const Actor& actor) {
    // The box is that of the current pose and lies in the parent's coordinates. It changes as the
    // skeleton moves, so the point should be worked out shortly before the touch.
    const engine::SkeletonAnimation* skeleton =
        scene->getPresentation()->getFighterView(actor)->getSkeleton();
    const engine::Rect box = skeleton->getSkeletonBoundingBox();
    return skeleton->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
  }

  // The back key goes to the open summary here. The frame afterwards lets the closing take effect
  // before anything is checked.
  static void closeWithBack() {
    engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
    engine::runFrames(1, kFrame);
  }
};

TEST_F(SceneLongPressTest, HoldingAFighterOpensItsSummaryOnItsSide) {
  Scene_Game* scene = startOnPlayersTurn();
  ASSERT_TRUE(scene->isSkillBoxShown());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float boxWidth = summary->getBox()->getContentSize().width;
  // The gap to the side is the same as the one above and below: in a window 640 high, a box 500
  // high leaves 70.
  const float margin = (win.height - summary->getBox()->getContentSize().height) / 2.0f;
  Actor* active = ActorManager::getInstance()->getActiveActor();
  ASSERT_NE(active, nullptr);

  // The leaders of both sides are tried in one battle, so the second round also shows that closing
  // the summary left it ready to open again.
  for (int camp : {eActorCamp_Enemy, eActorCamp_Friend}) {
    const Actor* fighter = ActorManager::getInstance()->findLeader(camp);
    ASSERT_TRUE(fighter && fighter->isAlive()) << camp;
    const engine::Vec2 at = onFighter(scene, *fighter);
    touches->touchBegan(1, at);
    // The two waits enclose the holding time: after 0.3 s nothing may show, after 0.6 s the
    // summary must be open.
    engine::runFor(0.3, kFrame);
    EXPECT_FALSE(summary->isRunning()) << "not held long enough yet";
    engine::runFor(0.3, kFrame);
    ASSERT_TRUE(summary->isRunning()) << camp;
    EXPECT_EQ(summary->getRow()->getId(), fighter->getStatBlock().getMonID());
    EXPECT_EQ(summary->getSeq(), fighter->getStatBlock().getSeq());
    // Positions are those of the box's left edge. In a window 960 wide with a gap of 70 and a box
    // 300 wide, the friend's summary starts at 960 - 70 - 300 = 590, the enemy's at 70.
    EXPECT_FLOAT_EQ(summary->getBox()->getPositionX(),
                    camp == eActorCamp_Enemy ? margin : win.width - margin - boxWidth);
    EXPECT_EQ(summary->getBackdrop()->getOpacity(), MonsterInfoMiniLayer::kDimOpacity);
    // The finger is lifted while the summary is open. This release would normally choose the
    // fighter as a target, so the skill box must still be up and the active fighter idle.
    touches->touchEnded(1, at);
    engine::runFrames(1, kFrame);
    EXPECT_TRUE(scene->isSkillBoxShown()) << "the press chose no target";
    EXPECT_TRUE(active->isIdle());
    closeWithBack();
    EXPECT_FALSE(summary->isRunning());
    // Opening and closing must balance in each round. A count left above 0 would keep the top menu
    // from taking touches after the battle.
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  }
}

TEST_F(SceneLongPressTest, AMovingTouchOpensNothingAndAHardPressOpensAtTheNextTick) {
  Scene_Game* scene = startOnPlayersTurn();
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  const Actor* enemy = ActorManager::getInstance()->findLeader(eActorCamp_Enemy);
  ASSERT_NE(enemy, nullptr);
  const engine::Vec2 at = onFighter(scene, *enemy);

  touches->touchBegan(1, at);
  engine::runFrames(1, kFrame);
  // A shift of about 3 points is already enough to give up the hold.
  touches->touchMoved(1, at + engine::Vec2(3.0f, 1.0f));
  // As long as the hold that opened the summary in the test above, so only the movement can be the
  // reason that nothing opens.
  engine::runFor(0.6, kFrame);
  EXPECT_FALSE(summary->isRunning());
  touches->touchEnded(1, at);
  engine::runFrames(1, kFrame);

  // The third value is the force of the press. The wait of 0.15 s is half the time after which an
  // ordinary hold had still opened nothing, so it must be the force that opens the summary.
  touches->touchBegan(2, at, 3.5f);
  engine::runFor(0.15, kFrame);
  EXPECT_TRUE(summary->isRunning());
  touches->touchEnded(2, at);
  engine::runFrames(1, kFrame);
  closeWithBack();
}

TEST_F(SceneLongPressTest, ATapOnTheTickerShowsItsMonsterAgainstTheLeftEdge) {
  Scene_Game* scene = startOnPlayersTurn();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  ReceivedData drawn;
  drawn.ptype = "data";
  drawn.stype = "gacha";
  drawn.nick = "Mira";
  drawn.mon_id = 104;
  // The message is handed straight to the scene's callback, so no connection is needed to fill the
  // ticker.
  scene->callback_network_websocket(drawn);
  MultiColorLabel2* label = scene->getChattingLabel();
  ASSERT_TRUE(label->isVisible());
  // The label keeps the monster's id as its tag, and the tap finds the monster to show through it.
  ASSERT_EQ(label->getTag(), 104);
  const engine::Rect box = label->getBoundingBox();
  engine::TouchDispatcher::getInstance()->tap(
      label->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
  engine::runFrames(1, kFrame);
  ASSERT_TRUE(summary->isRunning());
  EXPECT_EQ(summary->getRow()->getId(), 104);
  // The monster belongs to someone else's message and has no stat block in this battle, so there
  // is no sequence number to show and it stays 0.
  EXPECT_EQ(summary->getSeq(), 0);
  const float margin = (engine::Director::getInstance()->getWinSize().height -
                        summary->getBox()->getContentSize().height) /
                       2.0f;
  // There is no camp to choose a side by, so the box stands at the left edge, as for an enemy.
  EXPECT_FLOAT_EQ(summary->getBox()->getPositionX(), margin);
  EXPECT_TRUE(scene->isSkillBoxShown());
  closeWithBack();
  EXPECT_TRUE(scene->isTouchEnabled()) << "the battle takes its touch back";
}

}  // namespace
}  // namespace scenetest
