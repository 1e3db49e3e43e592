// A dungeon cleared for the first time whose table row names a clear event: the
// result screen plays the event script, the player taps it through, and the screen
// goes on to its home button and the hub.
#include "SceneTest.h"
#include "battle/ResultLayer.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "world/EventLayer.h"

namespace scenetest {
namespace {

constexpr int kDungeonWithClearEvent = 1003;  // its clear event is event 2
constexpr double kBattleLimit = 900.0;

void tapNode(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  engine::TouchDispatcher::getInstance()->tap(
      node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
}

class FirstClearEventTest : public SceneTest {};

TEST_F(FirstClearEventTest, TheClearEventPlaysAndEndsAndTheResultScreenLeadsToTheHub) {
  GameData* data = GameData::sharedDirector();
  data->dungeonNo = kDungeonWithClearEvent;
  data->userDungeonInfo.dungeons.erase(kDungeonWithClearEvent);
  Scene_Game* scene = startBattle(true);
  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit));
  ASSERT_EQ(scene->getOutcome(), Scene_Game::kOutcomeWin);
  ASSERT_TRUE(pumpUntil([scene] { return scene->getResultLayer() != nullptr; }));
  auto* result = dynamic_cast<ResultLayer*>(scene->getResultLayer());
  ASSERT_NE(result, nullptr);

  EventLayer* events = EventLayer::sharedDirector();
  ASSERT_TRUE(runUntil([events] { return events->isEventPlaying(); }, 30.0))
      << "the clear event starts";
  EXPECT_EQ(events->getParent(), scene);
  EXPECT_EQ(events->getCurrentRow()->event_id, 2);
  EXPECT_FALSE(result->getButton(ResultLayer::kHome)->isEnabled())
      << "the screen waits for the script";

  // Each row is one line: a tap ends its line's wait, the last one ends the script.
  for (int taps = 0; taps < 10 && events->isEventPlaying(); ++taps) {
    engine::runFor(1.0, kFrame);
    engine::TouchDispatcher::getInstance()->tap({480.0f, 400.0f});
  }
  ASSERT_FALSE(events->isEventPlaying());
  EXPECT_EQ(events->getParent(), nullptr);
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  ASSERT_TRUE(result->getButton(ResultLayer::kHome)->isEnabled());
  EXPECT_TRUE(result->isTouchEnabled());

  engine::runFrames(2, kFrame);
  tapNode(result->getButton(ResultLayer::kHome));
  EXPECT_EQ(data->currentSceneId, SceneId_Hub);
}

}  // namespace
}  // namespace scenetest
