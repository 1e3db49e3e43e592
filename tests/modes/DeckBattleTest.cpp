// The deck battle as the player meets it: the hub asks for the offers, the window's
// registration screen, the four picks by touch, the registration and entry against the
// local game server, the battle of both decks fought on auto to its result; the
// refusals that start no battle; the win streak over the result screen's button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/Scene_Game.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaTest.h"
#include "modes/Basecamp_DeckBattleResult.h"
#include "modes/Basecamp_DeckBattleSelectMonster.h"
#include "network/NetworkManager.h"

namespace modestest {
namespace {

using Window = Basecamp_DeckBattleSelectMonster;
constexpr long kBattleSeed = 11;
constexpr double kBattleLimit = 900.0;
constexpr int kNoRowMonster = 9999;

// Rows as the server sends them, out of slot order; the last leader offer has no table row.
Json::Value offersReply() {
  const int offers[][2] = {{201, 5}, {101, 2}, {102, 3}, {103, 4}, {104, 2}, {105, 3},
                           {202, 6}, {106, 4}, {107, 2}, {108, 3}, {109, 4}, {kNoRowMonster, 5}};
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = 0;
  reply["RESULT"]["err_msg"] = "";
  for (const auto& offer : offers) {
    Json::Value row(Json::objectValue);
    row["mon_id"] = offer[0];
    row["rare"] = offer[1];
    row["mon_lv"] = 10;
    reply["DECK_MON"].append(row);
  }
  return reply;
}

Json::Value refusal(int state, const char* message) {
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = state;
  refused["RESULT"]["err_msg"] = message;
  return refused;
}

class DeckBattleTest : public ArenaTest {
 protected:
  void SetUp() override {
    assets_.writePicture("common_button.png", 110, 44);
    assets_.writePicture("field_monster_information_view.png", 30, 30);
    assets_.writePicture("field_inactive_monset_box.png", 70, 70);
    assets_.writePicture("field_inactive_leader_monset_box.png", 90, 90);
    assets_.writePicture("field_panel.png", 380, 300);
    assets_.writePicture("field_activation_box.png", 340, 26);
    assets_.writePicture("field_inactive_box.png", 340, 26);
    ArenaTest::SetUp();
    server_.setReply("/deckBattleMon", offersReply());
  }
  void TearDown() override {
    window_ = nullptr;
    ArenaTest::TearDown();
  }

  // The hub's deck-battle request answered: the window on its registration screen.
  Window* openWindow() {
    enterHub();
    hub_->testDeckBattle();
    if (!replied("/deckBattleMon", 1)) return nullptr;
    runFor(0.1);
    window_ = dynamic_cast<Window*>(CommonLayer::getRunningScene()->getCurrentLayer());
    return window_.get();
  }
  // A tap on the offer's feet, inside its skeleton's bounds.
  void tapOffer(int k) {
    engine::SkeletonAnimation* offer = window_->getOffer(k);
    ASSERT_NE(offer, nullptr);
    engine::TouchDispatcher::getInstance()->tap(offer->convertToWorldSpace(engine::Vec2(0, 16)));
    engine::runFrames(1, hubtest::kFrame);
  }
  // Signs up and picks offer `picks[slot]` of each slot, then presses the picked entry.
  void pickDeck(const int (&picks)[Window::kSlotCount]) {
    tap(window_->getButton(Window::Button_SignUp));
    for (int slot = 0; slot < Window::kSlotCount; ++slot) {
      ASSERT_EQ(window_->getState(), slot);
      tapOffer(picks[slot]);
      tap(window_->getButton(Window::Button_Select));
    }
    tap(window_->getButton(Window::Button_PickedEntry));
  }
  std::string streakText() const { return textsOf(window_->getStartLayer()); }

  engine::RefPtr<Window> window_;
};

TEST_F(DeckBattleTest, PicksOneOfferPerSlotAndRegistersTheLastPickAsLeader) {
  ASSERT_NE(openWindow(), nullptr);
  EXPECT_EQ(window_->getState(), Window::State_Registration);
  EXPECT_NE(streakText().find("등록하지 않았습니다.*"), std::string::npos);
  EXPECT_TRUE(window_->getButton(Window::Button_SignUp)->isVisible());
  EXPECT_FALSE(window_->getButton(Window::Button_Entry)->isVisible());

  tap(window_->getButton(Window::Button_SignUp));
  ASSERT_EQ(window_->getState(), 0);
  // Select before any pick: the player is told to pick, the slot stays.
  tap(window_->getButton(Window::Button_Select));
  EXPECT_EQ(popupText(), Window::kNoPickText);
  answerPopup(kPopupTagOk);
  runFor(0.5);
  EXPECT_EQ(window_->getState(), 0);

  // A second pick before select replaces the first card in the slot box.
  tapOffer(0);
  tapOffer(2);
  EXPECT_EQ(window_->getHighlighted(), 2);
  engine::Sprite* firstBox = window_->getSlotBox(0);
  int cards = 0;
  for (engine::Node* child : firstBox->getChildren()) cards += child->getTag() == Window::kCardTag;
  EXPECT_EQ(cards, 1);
  EXPECT_TRUE(window_->getChoiceMarker()->isVisible());
  tap(window_->getButton(Window::Button_Select));
  EXPECT_TRUE(firstBox->getChildByTag(Window::kActiveFrameTag)->isVisible());

  ASSERT_EQ(window_->getState(), 1);
  tapOffer(1);
  tap(window_->getButton(Window::Button_Select));
  ASSERT_EQ(window_->getState(), 2);
  tapOffer(0);
  tap(window_->getButton(Window::Button_Select));
  ASSERT_EQ(window_->getState(), Window::State_Leader);
  // The leader offer without a table row is not drawn.
  EXPECT_EQ(window_->getOffer(2), nullptr);
  EXPECT_FALSE(window_->getButton(Window::Button_PickedEntry)->isEnabled());
  tapOffer(1);
  tap(window_->getButton(Window::Button_Select));
  EXPECT_EQ(window_->getState(), Window::State_Leader);
  EXPECT_TRUE(window_->getButton(Window::Button_PickedEntry)->isEnabled());

  const auto& deck = GameData::sharedDirector()->deckBattleDeck;
  const int expected[Window::kSlotCount] = {107, 105, 103, 202};
  for (int slot = 0; slot < Window::kSlotCount; ++slot)
    EXPECT_EQ(deck[slot].mon_id, expected[slot]);

  tap(window_->getButton(Window::Button_PickedEntry));
  EXPECT_EQ(window_->getState(), Window::State_Registered);
  EXPECT_TRUE(window_->getButton(Window::Button_Entry)->isVisible());
  EXPECT_NE(streakText().find("현재 0연승 중*"), std::string::npos);

  tap(window_->getButton(Window::Button_Entry));
  ASSERT_TRUE(replied("/deckBattleParty", 1));
  const std::vector<Json::Value> bodies = bodiesOf("/deckBattleParty");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["mon_leader"].asInt(), 202);
  EXPECT_EQ(bodies[0]["mon_1"].asInt(), 103);
  EXPECT_EQ(bodies[0]["mon_2"].asInt(), 105);
  EXPECT_EQ(bodies[0]["mon_3"].asInt(), 107) << "the first pick goes last";
}

TEST_F(DeckBattleTest, IsEnteredFoughtOnAutoAndItsResultAcceptedByTheServer) {
  Scene_Game::registerScenes();
  Scene_Game::setNextBattleSeed(kBattleSeed);
  GameData::sharedDirector()->setBattleAutoOn(true);
  // A weak opponent of the lowest rarity at level 1: the deck wins.
  Json::Value entry = server_.sampleReply("/deckBattleEnt");
  for (const char* place : {"mon_1", "mon_2", "mon_3", "mon_leader"}) {
    entry["ENEMY_DECK"][place] = 101;
    entry["ENEMY_DECK"][std::string(place) + "_lv"] = 1;
  }
  server_.setReply("/deckBattleEnt", entry);
  ASSERT_NE(openWindow(), nullptr);
  pickDeck({0, 0, 0, 0});
  tap(window_->getButton(Window::Button_Entry));
  ASSERT_TRUE(replied("/deckBattleEnt", 1));
  Scene_Game* battle = nullptr;
  ASSERT_TRUE(engine::runUntil(
      [&battle] {
        battle = dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene());
        return battle != nullptr && battle->isRunning();
      },
      10.0, hubtest::kFrame));
  window_ = nullptr;
  const GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->battleType, eBattleType_DeckBattle);
  // The deck's leader and the opponent's (the sample "ENEMY_DECK") lead their sides.
  ASSERT_TRUE(engine::runUntil(
      [] { return ActorManager::getInstance()->findLeader(eActorCamp_Enemy) != nullptr; }, 10.0,
      hubtest::kFrame));
  const Actor* ownLeader = ActorManager::getInstance()->findLeader(eActorCamp_Friend);
  ASSERT_NE(ownLeader, nullptr);
  EXPECT_EQ(ownLeader->getID(), 201);
  EXPECT_EQ(ActorManager::getInstance()->findLeader(eActorCamp_Enemy)->getID(),
            data->deckMonEnemy.mon_leader);

  ASSERT_TRUE(
      engine::runUntil([battle] { return battle->isEnded(); }, kBattleLimit, hubtest::kFrame));
  Basecamp_DeckBattleResult* result = nullptr;
  ASSERT_TRUE(pumpUntil([battle, &result] {
    result = dynamic_cast<Basecamp_DeckBattleResult*>(battle->getResultLayer());
    return result != nullptr;
  }));
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
      << "the server accepted the result";
  const std::vector<Json::Value> results = bodiesOf("/deckBattleClear");
  ASSERT_EQ(results.size(), 1u);
  const bool won = battle->getOutcome() == Scene_Game::kOutcomeWin;
  EXPECT_EQ(results[0]["clear_yn"].asInt(), won ? 1 : 0);
  EXPECT_EQ(result->getType(), won ? 0 : 1);
  ASSERT_TRUE(won) << "the deck beats the weak opponent";

  // The streak goes on over the battle: the battle scene itself carries the requests on,
  // each once, into the next fight with the same deck.
  runFor(1.1);
  tap(result->getButton());
  EXPECT_EQ(data->deckBattleWinStreak, 1);
  window_ = dynamic_cast<Window*>(battle->getCurrentLayer());
  ASSERT_NE(window_.get(), nullptr);
  EXPECT_EQ(window_->getState(), Window::State_AfterWin);
  tap(window_->getButton(Window::Button_Entry));
  ASSERT_TRUE(replied("/deckBattleEnt", 2));
  window_ = nullptr;
  battle = nullptr;
  // The scene changes through the loading scene into a new battle, not yet ended.
  ASSERT_TRUE(engine::runUntil(
      [] { return dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene()) == nullptr; }, 10.0,
      hubtest::kFrame));
  ASSERT_TRUE(engine::runUntil(
      [] {
        auto* next = dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene());
        return next != nullptr && next->isRunning() && !next->isEnded();
      },
      10.0, hubtest::kFrame));
  runFor(0.5);
  EXPECT_EQ(countOf("/deckBattleParty"), 2);
  EXPECT_EQ(countOf("/deckBattleEnt"), 2);
}

struct RefusalCase {
  const char* name;
  const char* refusedPath;  // null: the server refuses on its own
  const char* message;
  int entries;
};

class DeckBattleRefusalTest : public DeckBattleTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DeckBattleRefusalTest, ShowsTheServersMessageAndStartsNoBattle) {
  const RefusalCase& c = GetParam();
  if (c.refusedPath) {
    server_.setReply(c.refusedPath, refusal(7, c.message));
  }
  ASSERT_NE(openWindow(), nullptr);
  // Without a refusal set, the first slot offers a monster the server never offered.
  if (!c.refusedPath) GameData::sharedDirector()->deckMonOffers[0][0].mon_id = 110;
  pickDeck({0, 1, 2, 0});
  tap(window_->getButton(Window::Button_Entry));
  ASSERT_TRUE(replied("/deckBattleParty", 1));
  if (c.entries > 0) {
    ASSERT_TRUE(replied("/deckBattleEnt", c.entries));
  }
  runFor(0.5);
  EXPECT_EQ(countOf("/deckBattleEnt"), c.entries);
  EXPECT_EQ(popupText(), c.message);
  EXPECT_EQ(dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene()), nullptr);
  EXPECT_EQ(window_->getState(), Window::State_Registered) << "the player stays on the window";
}

INSTANTIATE_TEST_SUITE_P(
    OfTheDeck, DeckBattleRefusalTest,
    ::testing::Values(RefusalCase{"Registration", "/deckBattleParty", "deck battle closed", 0},
                      RefusalCase{"Entry", "/deckBattleEnt", "no tickets left", 1},
                      RefusalCase{"DeckNotOffered", nullptr, "not a deck of the offered monsters",
                                  0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(DeckBattleTest, TheStreakRisesOverTwoWinsAndALossResetsIt) {
  enterHub();
  GameData* data = GameData::sharedDirector();
  data->deckBattleDeck = {{{101, 2, 10}, {102, 3, 10}, {103, 4, 10}, {201, 5, 10}}};
  struct Step {
    int kind;
    int streak;
    float ready;  // seconds until the button reacts
  };
  const Step steps[] = {{Basecamp_DeckBattleResult::Kind_Win, 1, 1.0f},
                        {Basecamp_DeckBattleResult::Kind_Win, 2, 1.0f},
                        {Basecamp_DeckBattleResult::Kind_Loss, 0, 2.0f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.streak);
    engine::RefPtr<Basecamp_DeckBattleResult> result(Basecamp_DeckBattleResult::create(step.kind));
    result->activity(0);
    const int before = data->deckBattleWinStreak;
    runFor(step.ready - 0.3f);
    tap(result->getButton());
    EXPECT_EQ(data->deckBattleWinStreak, before) << "the button waits for the animations";
    runFor(0.4);
    tap(result->getButton());
    EXPECT_EQ(data->deckBattleWinStreak, step.streak);
    if (step.kind == Basecamp_DeckBattleResult::Kind_Loss) break;
    window_ = dynamic_cast<Window*>(CommonLayer::getRunningScene()->getCurrentLayer());
    ASSERT_NE(window_.get(), nullptr);
    EXPECT_EQ(window_->getState(), Window::State_AfterWin);
    EXPECT_NE(streakText().find("현재 " + std::to_string(step.streak) + "연승 중*"),
              std::string::npos);
    // The reached reward rows light up, the others stay dark.
    const auto& rows = window_->getRewardList()->getContentLayer()->getChildren();
    ASSERT_EQ(rows.size(), static_cast<size_t>(Window::kRewardRows));
    int lit = 0;
    for (engine::Node* row : rows) {
      const auto* label = dynamic_cast<engine::Label*>(row->getChildren().front());
      lit += label && label->getColor().g == 219;
    }
    EXPECT_EQ(lit, step.streak);
    tap(window_->getCloseButton());
    runFor(0.3);
    result->removeFromParent();
    window_ = nullptr;
  }
}

}  // namespace
}  // namespace modestest
