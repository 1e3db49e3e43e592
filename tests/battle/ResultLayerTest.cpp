// The dungeon result window: its reward list, the timing of the clear sequence by
// level-ups and new monsters, the buttons at its end, the rank-up text, and the
// currency bars.
#include "SceneTest.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterBox.h"
#include "battle/ResultLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "framework/BlankScene.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"

namespace scenetest {
namespace {

// Monster ids. The first is the party's monster and counts as already collected in the clear
// sequence test, the second is the one that appears there as new.
constexpr int kGear = 101;
constexpr int kEmber = 104;

// Puts a result window on a blank running scene, with the shared game data set up as if a dungeon
// had just ended. Tests fill in the finds and the experience before they call show, since the
// window works out its rewards and phase lengths from them.
class ResultLayerTest : public SceneTest {
 protected:
  // The host scene must be running before a window is made, hence the single frame after
  // runWithScene. The found list belongs to the shared game data and is emptied so that each test
  // starts with its own finds.
  void SetUp() override {
    SceneTest::SetUp();
    host_ = BlankScene::scene();
    engine::Director::getInstance()->runWithScene(host_.get());
    engine::runFrames(1, kFrame);
    data_ = GameData::sharedDirector();
    data_->dungeonNo = 1001;
    data_->foundList.clear();
  }
  // Returns with the window already started and one frame run, so rewards and phase lengths can be
  // read at once. The pointer is not owned by the test; the window lives as a child in the scene.
  ResultLayer* show(int type, bool firstClear) {
    ResultLayer* layer = ResultLayer::create(type, firstClear);
    layer->activity(0);
    engine::runFrames(1, kFrame);
    return layer;
  }
  // A monster group of the dungeon that drops a monster (no gold).
  int monsterGroup(int monId, int level) {
    // Each insertion makes the map one larger, so successive calls get different indices: with two
    // groups present the first call takes 12 and the next 13.
    const int index = static_cast<int>(data_->dungeonMonsters.size()) + 10;
    DungeonMonsterData group;
    group.enemy_set = index;
    group.drop_mon = monId;
    group.drop_lv = level;
    data_->dungeonMonsters[index] = group;
    return index;
  }
  // The party's monster of seq 1 as it is after the battle.
  void partyMonsterNow(int level) {
    // Experience 150 between the limits 100 and 200 equals the state that the clear sequence test
    // stores for the battle's start. Only the level differs, so it alone makes the level-up.
    UserMonster monster;
    monster.seq = 1;
    monster.mon_id = kGear;
    monster.mon_lv = level;
    monster.mon_exp = 150;
    monster.mon_min_exp = 100;
    monster.mon_max_exp = 200;
    MonsterManager::sharedDirector()->setMonster(monster);
  }

  // Held: the scene changes that the window leads to release it.
  engine::RefPtr<BlankScene> host_;
  GameData* data_ = nullptr;
};

// Seven mixed finds come first, then twenty equal ones to overflow the window. Only four of the
// seven give a reward: the boss's gold, the treasure, the event item and the monster the table
// knows. The others are skipped without leaving a gap.
TEST_F(ResultLayerTest, TheRewardListKeepsTheFirstFifteenFindsInOrder) {
  const int bossIndex = data_->getDungeonBossIndex();
  data_->foundList = {{0, bossIndex},                // its gold before its monster
                      {3, 1},                        // a bag: never a reward
                      {1, 1},                        // a treasure of 500 gold
                      {2, 1},                        // an event of item 1 x 2
                      {0, monsterGroup(kEmber, 3)},  // a monster at level 3
                      {0, monsterGroup(9999, 3)},    // a monster the table lacks
                      {1, 77}};                      // a treasure never handed out
  // Four rewards and twenty treasures would make 24, so the cap of fifteen lets only the first
  // eleven of these through.
  for (int i = 0; i < 20; ++i) data_->foundList.push_back({1, 1});
  ResultLayer* result = show(ResultLayer::kLose, false);
  const auto& rewards = result->getRewards();
  ASSERT_EQ(rewards.size(), ResultLayer::kMaxRewards);
  const struct {
    int kind;
    int itemId;
    int value;
  } expected[] = {{RewardInfo::Gold, 0, 400},
                  {RewardInfo::Gold, 0, 500},
                  {RewardInfo::Item, 1, 2},
                  {RewardInfo::Monster, kEmber, 3},
                  {RewardInfo::Gold, 0, 500}};
  // The value means something different for each kind: an amount of gold, a number of items or a
  // monster's level. The fifth entry is the first of the twenty filler treasures and shows that
  // the skipped finds left no hole.
  for (size_t n = 0; n < std::size(expected); ++n) {
    EXPECT_EQ(rewards[n]->kind, expected[n].kind) << n;
    EXPECT_EQ(rewards[n]->itemId, expected[n].itemId) << n;
    EXPECT_EQ(rewards[n]->value, expected[n].value) << n;
  }
  // Three rows of five unfold over the window's middle.
  engine::runFor(2.5, kFrame);
  // With five in a row, index 5 starts the second row. It must share its column with index 0 and
  // lie one icon height plus a gap of 12 lower.
  const engine::Sprite* first = rewards[0]->icon.get();
  const engine::Sprite* sixth = rewards[5]->icon.get();
  EXPECT_FLOAT_EQ(first->getPositionX(), sixth->getPositionX());
  EXPECT_FLOAT_EQ(first->getPositionY() - sixth->getPositionY(),
                  first->getContentSize().height + 12.0f);
  EXPECT_TRUE(result->getButtonMenu()->isTouchEnabled());
}

// The three phase lengths are known as soon as the window is shown, so no time has to pass here.
// Each expected sum is written out in its parts to show what adds to it.
TEST_F(ResultLayerTest, TheClearSequenceTakesLongerForLevelUpsAndNewMonsters) {
  // The state before the battle: level 12, while the monster is now at 13.
  data_->resultMonsterExp[0] = {150, 12, 100, 200};
  partyMonsterNow(13);
  // One level below the current one makes the player rank up.
  data_->resultUserExp = {data_->userInfo.exp, data_->userInfo.lv - 1, 0, 0};
  // Only the first monster id was owned when the battle began, so a drop of it is not new.
  data_->collecteMonInfoAtBattleStart.counts = {{kGear, 1}};
  // The order matters: the first drop of the unowned monster takes 4.6 and the second, already
  // shown in this window, 0.5 like the known one, 5.6 in all.
  data_->foundList = {
      {0, monsterGroup(kEmber, 1)}, {0, monsterGroup(kEmber, 2)}, {0, monsterGroup(kGear, 1)}};
  ResultLayer* result = show(ResultLayer::kClear, false);
  EXPECT_FLOAT_EQ(result->getPartyPhase(), 1.5f + 0.5f + 0.3f + 1.0f) << "one monster, levelled up";
  EXPECT_FLOAT_EQ(result->getRewardPhase(), 4.6f + 0.5f + 0.5f) << "new, the same again, known";
  EXPECT_FLOAT_EQ(result->getPlayerPhase(), 2.5f) << "the player ranked up";
}

TEST_F(ResultLayerTest, AMonsterRewardEndsAsTheMonstersCardAtItsLevel) {
  // The experience from before equals the current one, so no rank-up holds the sequence and twelve
  // seconds are enough to reach its end.
  data_->resultUserExp = {data_->userInfo.exp, data_->userInfo.lv, data_->userInfo.min_exp,
                          data_->userInfo.max_exp};
  data_->foundList = {{0, monsterGroup(kEmber, 3)}};
  ResultLayer* result = show(ResultLayer::kClear, false);
  engine::runFor(12.0, kFrame);
  const engine::Node* icon = result->getRewards().at(0)->icon.get();
  const MonsterBox* card = nullptr;
  // The card is not a child of the icon but sits in a frame beside it. The search passes over the
  // icon and hidden frames, and a frame without the tagged child gives null from the cast, so the
  // loop goes on.
  for (const engine::Node* frame : icon->getParent()->getChildren()) {
    if (frame == icon || !frame->isVisible()) continue;
    card = dynamic_cast<const MonsterBox*>(frame->getChildByTag(ResultLayer::kRewardCardTag));
    if (card) break;
  }
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(card->getMonsterId(), kEmber);
  EXPECT_EQ(card->getLevel(), 3);
  EXPECT_FLOAT_EQ(card->getScale(), ResultLayer::kRewardCardScale);
}

// On a first clear the two other buttons stay hidden and the home button is the one way on. The
// back key has to do the same as that button, and the enter state must record the win for the
// scene that follows.
TEST_F(ResultLayerTest, AtTheEndOfAFirstClearOnlyTheHomeButtonShowsAndTheBackKeyLeadsHome) {
  data_->resultUserExp = {data_->userInfo.exp, data_->userInfo.lv, data_->userInfo.min_exp,
                          data_->userInfo.max_exp};
  ResultLayer* result = show(ResultLayer::kClear, true);
  EXPECT_FALSE(result->getButton(ResultLayer::kCheck)->isVisible());
  EXPECT_FALSE(result->getButton(ResultLayer::kGoAgain)->isVisible());
  EXPECT_FALSE(result->getButton(ResultLayer::kHome)->isEnabled()) << "not before the end";
  engine::runFor(12.0, kFrame);
  EXPECT_TRUE(result->getButton(ResultLayer::kHome)->isEnabled());
  ASSERT_NE(host_->getChildByTag(ResultLayer::kGemBarTag), nullptr);
  ASSERT_NE(host_->getChildByTag(ResultLayer::kStaminaBarTag), nullptr);
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_EQ(data_->currentSceneId, SceneId_Hub);
  EXPECT_EQ(data_->getDungeonEnterState(), TileMapEnterState_AfterWin);
}

// Differs from the first clear only in the flag given to show: now the other buttons work and the
// back key goes to the world map instead of the hub.
TEST_F(ResultLayerTest, AClearSeenBeforeEndsWithItsButtonsAndTheBackKeyLeadsToTheMap) {
  data_->resultUserExp = {data_->userInfo.exp, data_->userInfo.lv, data_->userInfo.min_exp,
                          data_->userInfo.max_exp};
  ResultLayer* result = show(ResultLayer::kClear, false);
  engine::runFor(12.0, kFrame);
  EXPECT_TRUE(result->getButton(ResultLayer::kCheck)->isEnabled());
  EXPECT_TRUE(result->getButton(ResultLayer::kGoAgain)->isEnabled());
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_EQ(data_->currentSceneId, SceneId_WorldMap);
}

TEST_F(ResultLayerTest, ARankUpHoldsSixSecondsOrUntilTheOverlayIsTapped) {
  data_->resultUserExp = {data_->userInfo.exp, data_->userInfo.lv - 1, 0, 0};
  // The first pass waits the hold out and the second cuts it short by a tap. Both must end in the
  // same state: overlay gone, buttons enabled.
  for (bool tapped : {false, true}) {
    ResultLayer* result = show(ResultLayer::kClear, false);
    // The moment of the rank-up is summed from the phases and the fixed pauses between them, so
    // the test follows when a phase length changes. The extra 0.2 seconds below put it safely
    // after that moment.
    const float rankUpAt = 1 + 1 + result->getPartyPhase() + 0.5f + 1 + result->getRewardPhase() +
                           result->getPlayerPhase();
    engine::runFor(rankUpAt + 0.2f, kFrame);
    ASSERT_TRUE(result->getOverlay()->isVisible()) << "the rank-up shows";
    EXPECT_FALSE(result->getButton(ResultLayer::kCheck)->isEnabled());
    if (tapped) {
      result->getOverlay()->onTouchBegan(nullptr);
    } else {
      // With the 0.2 seconds already run this is 5.7 seconds into the hold, still below six. The
      // next 0.6 make it 6.3.
      engine::runFor(5.5, kFrame);
      EXPECT_FALSE(result->getButton(ResultLayer::kCheck)->isEnabled()) << "still holding";
      engine::runFor(0.6, kFrame);
    }
    EXPECT_FALSE(result->getOverlay()->isVisible());
    EXPECT_TRUE(result->getButton(ResultLayer::kCheck)->isEnabled());
    ASSERT_NE(host_->getChildByTag(ResultLayer::kGemBarTag), nullptr);
    // Also clears the host for the second pass, which shows a new window on the same scene.
    result->removeFromParent();
    EXPECT_EQ(host_->getChildByTag(ResultLayer::kGemBarTag), nullptr)
        << "the bars leave with the window";
    EXPECT_EQ(host_->getChildByTag(ResultLayer::kStaminaBarTag), nullptr);
  }
}

// A mark is an @ with all the digits after it. Only mark 1 is filled in and other numbers vanish,
// so "@10" must not be read as "@1" followed by a 0. An @ without digits is plain text and stays.
TEST_F(ResultLayerTest, TheRankUpTextFillsItsFirstValue) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Reach @1 stars", "Reach 7 stars"},
      {"@2 is gone", " is gone"},
      {"@10 too", " too"},
      {"end @1", "end 7"},
      {"@1", "7"},
      {"no marks", "no marks"},
      {"@ alone", "@ alone"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultLayer::rankUpText(c.text, 7), c.shown) << c.text;
}

TEST_F(ResultLayerTest, ContinuingWithTooFewGemsOffersTheGemShop) {
  // With no gems against a price of 10 the answer must lead to the shortage question, and no
  // continue request may reach the server.
  data_->userInfo.gem = 0;
  data_->quellmarkDataInfo.battle_continue_price = 10;
  ResultLayer* result = show(ResultLayer::kLose, false);
  result->callback_PopupButton(PopupType_BattleContinue, 0);
  ASSERT_NE(PopupManager::sharedDirector()->currentPopup(), nullptr);
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup()->getKind(), PopupType_YesNo29);
  EXPECT_TRUE(received("/battleContinue").empty());
  // The popup manager is shared, so the open popup is taken down before the next test.
  PopupManager::sharedDirector()->popPopup(false);
}

// "Yes" to the gem shortage opens the shop on its gem tab over the result; when the
// shop has gone the continue question comes again, now that the gems reach the price.
TEST_F(ResultLayerTest, TheGemShopOpenedFromTheResultAsksToContinueWhenItCloses) {
  data_->userInfo.gem = 0;
  data_->quellmarkDataInfo.battle_continue_price = 10;
  ResultLayer* result = show(ResultLayer::kLose, false);
  // Two answers in a row: yes to continuing, which fails for lack of gems, then yes to the shop.
  // They go straight to the window's callback, without a tap on the popups.
  result->callback_PopupButton(PopupType_BattleContinue, 0);
  result->callback_PopupButton(PopupType_YesNo29, 0);
  engine::runFor(0.5, kFrame);
  CommonScene* scene = CommonLayer::getRunningScene();
  ASSERT_NE(scene, nullptr);
  auto* shop = dynamic_cast<Basecamp_Shop*>(scene->getChildByTag(Basecamp_Shop::kRunningSceneTag));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getShopType(), Basecamp_Shop::Tab_Gem);
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup(), nullptr);

  // 20 gems now cover the price of 10. They must be there before the shop closes, because the
  // closing brings the question back.
  data_->userInfo.gem = 20;
  shop->close();
  engine::runFor(0.1, kFrame);
  ASSERT_NE(PopupManager::sharedDirector()->currentPopup(), nullptr);
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup()->getKind(), PopupType_BattleContinue);
  PopupManager::sharedDirector()->popPopup(false);
}

}  // namespace
}  // namespace scenetest
