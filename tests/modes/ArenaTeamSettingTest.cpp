// The defence-team editor as the player meets it: the panel in the left half of a
// two-panel window with the shared monster list in the right half, taps through the
// touch dispatcher, and the local game server answering the saves.
#include <gtest/gtest.h>

#include <array>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_ArenaTeamSetting.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

namespace modestest {
namespace {

using Editor = Basecamp_ArenaTeamSetting;
using Deck = std::array<int, 5>;

// The owner the arena and guild match screens are: the editor on the left, the list on
// the right, the list's taps and the save's reply handed to the editor.
class DeckWindow : public CommonTwoFrameLayer {
 public:
  explicit DeckWindow(int kind) : kind_(kind) {}
  bool init() override {
    if (!CommonTwoFrameLayer::init(nullptr, engine::Color3B(255, 255, 255), 0)) return false;
    editor = Editor::create(kind_);
    if (!editor) return false;
    m_leftPanel->addChild(editor.get());
    MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
    list->removeFromParent();
    m_rightPanel->addChild(list);
    return true;
  }
  void callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) override {
    if (op == MonsterInvenLayer::Report_CardTapped) {
      editor->selectMonster(dynamic_cast<MonsterBox*>(node));
    }
  }
  void callback_network(int requestId, int subId) override {
    CommonTwoFrameLayer::callback_network(requestId, subId);
    editor->callback_network(requestId, subId);
  }
  engine::RefPtr<Editor> editor;

 private:
  int kind_;
};

class ArenaTeamSettingTest : public test::PlayerWindowTest {
 protected:
  void SetUp() override {
    PlayerWindowTest::SetUp();
    assets_.writePicture("thumb_blank.png", 64, 64);
    assets_.writePicture("teamsetting_empty_box.png", 64, 64);
    assets_.writePicture("common_button.png", 100, 40);
    assets_.writePicture("inventory_panel_2.png", 340, 380);
  }
  void TearDown() override {
    if (window_) window_->removeFromParent();
    window_ = nullptr;
    if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
    PlayerWindowTest::TearDown();
  }

  // The sample player with one more monster of a family of its own (seq 7), its team
  // cost limit set to `maxCost`.
  void logInWithSpareMonster(int maxCost = 45) {
    Json::Value login = loginReply();
    Json::Value spare = login["USR_MON"][0];
    spare["seq"] = 7;
    spare["mon_id"] = 204;
    login["USR_MON"].append(spare);
    login["USR"]["max_cost"] = maxCost;
    logIn(login);
  }

  Editor* open(int kind) {
    auto* window = new DeckWindow(kind);
    window_ = engine::autoreleasedOrNull(window, window->init());
    if (!window_) return nullptr;
    window_->activity(0);
    runFor(0.5);
    MonsterInvenLayer::getInstance()->setInventoryType(kind == Editor::Kind_Arena
                                                           ? MonsterInvenLayer::Inven_ArenaDeck
                                                           : MonsterInvenLayer::Inven_GuildDeck,
                                                       0, Json::Value());
    runFor(0.3);
    return window_->editor.get();
  }
  void leave() {
    window_->removeFromParent();
    window_ = nullptr;
  }

  static Deck deck(int kind) {
    const int* places = GameData::sharedDirector()->partyInfo.decks[kind].monsters;
    return {places[0], places[1], places[2], places[3], places[4]};
  }
  // A card is placed by its centre.
  static void tapCard(const MonsterBox* card) {
    ASSERT_NE(card, nullptr);
    tapAt(centreOf(card));
  }
  static engine::Vec2 centreOf(const MonsterBox* card) {
    return card->getParent()->convertToWorldSpace(card->getPosition());
  }
  static void tapListCard(int seq) { tapCard(MonsterInvenLayer::getInstance()->getCard(seq)); }
  // The team cost as drawn, and whether it is drawn in red.
  static std::pair<std::string, bool> drawnCost(const Editor* editor) {
    for (engine::Node* node : editor->getTeamNodes()) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->getAnchorPoint().x == 1.0f) {
        return {label->getString(), label->getColor() == engine::Color3B(255, 0, 0)};
      }
    }
    return {"", false};
  }
  static bool buttonIsWhite(const Editor* editor) {
    return editor->getCompleteButton()->getColor() == engine::Color3B(255, 255, 255);
  }

  test::PackagedAssets assets_;
  engine::RefPtr<DeckWindow> window_;
};

TEST_F(ArenaTeamSettingTest, TapsToggleMembersFillTheFirstEmptySlotAndRefuseAFamily) {
  logInWithSpareMonster();
  Editor* editor = open(Editor::Kind_Arena);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5}));
  EXPECT_EQ(drawnCost(editor), std::make_pair(std::string("25"), false));
  EXPECT_TRUE(buttonIsWhite(editor));

  // Seq 6 evolves from the leader's form: the same family is refused.
  tapListCard(6);
  EXPECT_EQ(popupMessage(), "T272");
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5}));
  PopupManager::sharedDirector()->popPopup(false);

  // A sixth monster finds no slot.
  tapListCard(7);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5}));

  // The leader taken out on its slot: no leader, nothing to save.
  tapCard(editor->getSlotCard(0));
  EXPECT_EQ(deck(0), (Deck{0, 2, 3, 4, 5}));
  EXPECT_EQ(editor->getSlotCard(0), nullptr);
  EXPECT_FALSE(buttonIsWhite(editor));
  tap(editor->getCompleteButton());
  runFor(0.2);
  EXPECT_TRUE(received("/arenaTeam").empty());

  // Now the family is free again, and the first empty slot is the leader's.
  tapListCard(6);
  EXPECT_EQ(deck(0), (Deck{6, 2, 3, 4, 5}));
  ASSERT_NE(editor->getSlotCard(0), nullptr);
  EXPECT_EQ(editor->getSlotCard(0)->getSeq(), 6);
  EXPECT_EQ(drawnCost(editor).first, "28");
  EXPECT_TRUE(buttonIsWhite(editor));
  // A member's card in the list takes it out.
  tapListCard(3);
  EXPECT_EQ(deck(0), (Deck{6, 2, 0, 4, 5}));
  tapListCard(7);
  EXPECT_EQ(deck(0), (Deck{6, 2, 7, 4, 5}));

  leave();
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5})) << "leaving without a save restores the deck";
}

TEST_F(ArenaTeamSettingTest, ATeamOverTheCostLimitCannotBeSaved) {
  logInWithSpareMonster(20);
  Editor* editor = open(Editor::Kind_Arena);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(drawnCost(editor), std::make_pair(std::string("25"), true));
  EXPECT_FALSE(buttonIsWhite(editor));
  tap(editor->getCompleteButton());
  runFor(0.2);
  EXPECT_TRUE(received("/arenaTeam").empty());

  tapCard(editor->getSlotCard(4));
  EXPECT_EQ(drawnCost(editor), std::make_pair(std::string("20"), false));
  EXPECT_TRUE(buttonIsWhite(editor));
}

TEST_F(ArenaTeamSettingTest, CompleteSavesTheEditedDeckOfItsKind) {
  const struct {
    int kind;
    const char* path;
  } cases[] = {{Editor::Kind_Arena, "/arenaTeam"}, {Editor::Kind_GuildMatch, "/guildMatchTeam"}};
  logInWithSpareMonster();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Editor* editor = open(c.kind);
    ASSERT_NE(editor, nullptr);
    tapCard(editor->getSlotCard(2));
    tapListCard(7);
    const size_t before = received(c.path).size();
    tap(editor->getCompleteButton());
    ASSERT_TRUE(waitForAnswer(c.path, before));
    const Json::Value body = received(c.path).back();
    EXPECT_EQ(body["mon_leader"], 1);
    EXPECT_EQ(body["mon_1"], 2);
    EXPECT_EQ(body["mon_2"], 7);
    EXPECT_EQ(body["mon_3"], 4);
    EXPECT_EQ(body["mon_4"], 5);
    EXPECT_TRUE(editor->isCompleted());
    leave();
    EXPECT_EQ(deck(c.kind), (Deck{1, 2, 7, 4, 5})) << "the saved deck stays, as the server has it";
  }
}

TEST_F(ArenaTeamSettingTest, ARefusedSaveKeepsEditingAndLeavingRestoresTheDeck) {
  logInWithSpareMonster();
  Json::Value refusal;
  refusal["RESULT"]["state"] = 1;
  refusal["RESULT"]["err_msg"] = "closed";
  server_.setReply("/arenaTeam", refusal);
  Editor* editor = open(Editor::Kind_Arena);
  ASSERT_NE(editor, nullptr);
  tapCard(editor->getSlotCard(4));
  tap(editor->getCompleteButton());
  ASSERT_TRUE(waitForAnswer("/arenaTeam", 0));
  EXPECT_FALSE(editor->isCompleted());
  while (!PopupManager::sharedDirector()->isPopupEmpty()) {
    PopupManager::sharedDirector()->popPopup(false);
  }
  leave();
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5}));
}

TEST_F(ArenaTeamSettingTest, ALongPressOnASlotOpensTheSummaryAndTakesNothingOut) {
  logInWithSpareMonster();
  Editor* editor = open(Editor::Kind_Arena);
  ASSERT_NE(editor, nullptr);
  const MonsterBox* card = editor->getSlotCard(1);
  ASSERT_NE(card, nullptr);
  const engine::Vec2 centre = centreOf(card);
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, centre);
  runFor(0.6);
  touches->touchEnded(0, centre);
  runFor(0.1);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  EXPECT_TRUE(summary->isRunning());
  EXPECT_EQ(summary->getSeq(), 2);
  EXPECT_EQ(deck(0), (Deck{1, 2, 3, 4, 5}));
  summary->removeFromParent();
}

}  // namespace
}  // namespace modestest
