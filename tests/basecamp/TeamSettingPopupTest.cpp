// The team-choice popup against the local game server, with the sample player logged
// in: the checks of the select button in their order (battle points or stamina before
// cost), a refusal that ends the press, the refills bought with gems and the page kept
// through them, the page saved with the server or restored on close, paging, the
// leader slot every team needs, and a card that opens the summary popup.
#include <string>

#include "LoggedInTest.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamBattleOwner.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"

namespace basecamptest {
namespace {

// The screen under the popup: it counts the battles it is asked to start.
class BattleScreen : public CommonLayer, public TeamBattleOwner {
 public:
  static BattleScreen* create() { return engine::createAndInit<BattleScreen>(); }
  void startBattle() override { ++battles; }
  int battles = 0;
};

// Tests change data_ before open() and also between two presses; the later changes count because
// the popup reads points, cost limit and gems anew at each press.
class TeamSettingPopupTest : public LoggedInTest {
 protected:
  void SetUp() override {
    LoggedInTest::SetUp();
    data_ = GameData::sharedDirector();
    assets_.writePicture("teamsetting_pop_up_board.png", 360, 250);
    assets_.writePicture("teamsetting_pop_up_left.png", 30, 50);
    assets_.writePicture("teamsetting_pop_up_right.png", 30, 50);
    assets_.writePicture("common_button.png", 120, 40);
    assets_.writePicture("icon_close.png", 30, 30);
    assets_.writePicture("thumb_blank.png", 64, 64);
    screen_ = BattleScreen::create();
    // The screen has to be active before a popup opens: open() passes it nowhere, yet the popup
    // must find it as its owner.
    screen_->activity(0);
    engine::runFrames(1, kFrame);
  }
  void TearDown() override {
    // What lies on top goes first: the message popups, then the team popup, the summary and at
    // last the screen. Many tests have closed the team popup already, so its parent is asked
    // before closing it again.
    PopupManager::sharedDirector()->clearAllPopup();
    if (popup_ && popup_->getParent()) popup_->close();
    if (MonsterInfoMiniLayer::pSingleton) MonsterInfoMiniLayer::pSingleton->removeFromParent();
    screen_->removeFromParent();
    LoggedInTest::TearDown();
  }
  // `number` depends on the mode: the raid tests pass the stamina asked, such as 50 against 42
  // held, while the dungeon and guild tests pass 0. A second call drops the hold on the former
  // popup, so a test that opens two closes the first itself.
  TeamSettingPopupLayer* open(int mode, int number) {
    popup_ = TeamSettingPopupLayer::create(mode, number);
    popup_->activity(11);
    engine::runFrames(1, kFrame);
    return popup_.get();
  }
  // Taps the button on the stage instead of calling its handler, so a test can show that a
  // disabled button does nothing.
  void press(int tag) { tapCentreOf(popup_->getButton(tag)); }
  // Every text of the top popup's frame.
  static std::string topPopupText() {
    const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
    return top ? textsOf(top->getFrame()) : "";
  }
  // Walks the tree depth first, a node's own text before its children's, and joins all without
  // separators; hence the tests search the result with find() and don't compare it whole.
  static std::string textsOf(const engine::Node* node) {
    std::string texts;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts += label->getString();
    for (const engine::Node* child : node->getChildren()) texts += textsOf(child);
    return texts;
  }
  // A team cost above every limit.
  void lowerCostLimit() {
    // Tests lift this refusal by setting max_cost to 100 alone; the masteries stay empty.
    data_->userInfo.max_cost = 1;
    data_->equippedMasteryIds = {};
  }
  // Keeps the order of the team nodes: the page count, then the team's name and the leader's
  // skill, where the page has them.
  std::vector<std::string> labels() const {
    std::vector<std::string> texts;
    for (engine::Node* node : popup_->getTeamNodes()) {
      if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    }
    return texts;
  }
  // Lists the monsters' sequence numbers in node order; a page without monsters gives an empty
  // list.
  std::vector<int> cards() const {
    std::vector<int> seqs;
    for (engine::Node* node : popup_->getTeamNodes()) {
      if (auto* card = dynamic_cast<MonsterBox*>(node)) seqs.push_back(card->getSeq());
    }
    return seqs;
  }

  // Borrowed, like screen_ below: the game data is shared by the whole program, and the stage
  // holds the screen until TearDown() removes it.
  GameData* data_ = nullptr;
  BattleScreen* screen_ = nullptr;
  // A counted reference, so that a popup that has closed itself can still be asked for its parent.
  engine::RefPtr<TeamSettingPopupLayer> popup_;
};

TEST_F(TeamSettingPopupTest, ArenaChecksBattlePointsBeforeCostAndEachRefusalEndsThePress) {
  // Points and cost both fail here, so the popup that appears tells which is checked first.
  data_->userInfo.battle_pt = 0;
  data_->userInfo.battle_pt_remain_sec = 3600;
  lowerCostLimit();
  open(TeamSettingPopupLayer::Mode_Arena, 1);
  EXPECT_EQ(popup_->getOwner(), screen_);
  EXPECT_EQ(cards(), std::vector<int>({1, 2, 3, 4, 5})) << "the arena deck";
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_EQ(topPopupKind(), PopupType_BattlePtRecharge) << "although the cost is too high too";
  pressTopPopup(kPopupTagNo);
  EXPECT_EQ(screen_->battles, 0);

  // Enough points now, while the cost limit is still 1: the same press gets one check further.
  data_->userInfo.battle_pt = 5;
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_EQ(topPopupKind(), PopupType_Message);
  EXPECT_NE(topPopupText().find("T221"), std::string::npos);
  pressTopPopup(kPopupTagOk);
  EXPECT_EQ(screen_->battles, 0) << "the refusal ended the press";
  EXPECT_NE(popup_->getParent(), nullptr);

  // With both checks passed the press starts the battle and closes the popup.
  data_->userInfo.max_cost = 100;
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_EQ(screen_->battles, 1);
  EXPECT_EQ(popup_->getParent(), nullptr);
  EXPECT_TRUE(received("/partySetting").empty()) << "decks are not saved here";
}

TEST_F(TeamSettingPopupTest, TheBattlePointRefillIsBoughtFromTheServerAndKeepsThePage) {
  data_->userInfo.battle_pt = 0;
  data_->userInfo.battle_pt_remain_sec = 3600;
  open(TeamSettingPopupLayer::Mode_Arena, 1);
  press(TeamSettingPopupLayer::Button_Select);
  ASSERT_EQ(topPopupKind(), PopupType_BattlePtRecharge);
  pressTopPopup(kPopupTagYes);
  // Five points show that the reply has been applied; settle() then lets the rest finish, so that
  // a second request would be counted below.
  ASSERT_TRUE(pumpUntil([this] { return data_->userInfo.battle_pt == 5; }));
  ASSERT_TRUE(settle());
  const auto bodies = received("/buyItem");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["price_cd"].asString(), "price_battle_pt");
  // The sample player holds 340 gems, so 325 must be left.
  EXPECT_EQ(data_->userInfo.gem, 340 - 15) << "the price of the first refill";
  EXPECT_EQ(data_->userInfo.battle_pt_refresh_lv, 1);
  EXPECT_EQ(screen_->battles, 0) << "a refill starts no battle";
  EXPECT_NE(popup_->getParent(), nullptr);
  // Touch has to be on again after the reply, or the next press would not get through.
  EXPECT_TRUE(popup_->isTouchEnabled());

  // Too few gems: the shop is offered and nothing is sent.
  data_->userInfo.battle_pt = 0;
  data_->userInfo.battle_pt_remain_sec = 3600;
  data_->userInfo.gem = 3;
  press(TeamSettingPopupLayer::Button_Select);
  pressTopPopup(kPopupTagYes);
  EXPECT_EQ(topPopupKind(), PopupType_YesNo29);
  EXPECT_NE(topPopupText().find("T171"), std::string::npos);
  pressTopPopup(kPopupTagNo);
  ASSERT_TRUE(settle());
  // received() counts from the start of the test, so 1 is still the first purchase alone.
  EXPECT_EQ(received("/buyItem").size(), 1u);
}

TEST_F(TeamSettingPopupTest, RaidRefillKeepsThePagedToPageAndTheSavedPageStartsTheRaid) {
  open(TeamSettingPopupLayer::Mode_Raid, 50);  // more than the 42 stamina held
  // Paging writes the page number into the user record at once, before any save, and so a reply
  // carrying that record could undo it.
  press(TeamSettingPopupLayer::Button_Right);
  EXPECT_EQ(data_->userInfo.getSelectParty(), 1);
  press(TeamSettingPopupLayer::Button_Select);
  ASSERT_EQ(topPopupKind(), PopupType_StaminaRecharge);
  pressTopPopup(kPopupTagYes);
  // The refill lifts 42 to 60, which covers the 50 asked, so the next press passes the stamina
  // check.
  ASSERT_TRUE(pumpUntil([this] { return data_->userInfo.stamina == 60; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(received("/buyItem").at(0)["price_cd"].asString(), "price_stamina");
  EXPECT_EQ(data_->userInfo.getSelectParty(), 1) << "the reply's record named page 0";
  EXPECT_EQ(cards(), std::vector<int>({5, 6}));

  // A page changed on this device is what the server keeps and answers with.
  data_->partyInfo.pages[1].monsters[2] = 4;
  press(TeamSettingPopupLayer::Button_Select);
  // The raid starts after the server has answered the save, so this waits over frames where the
  // arena test can look right after the press.
  ASSERT_TRUE(pumpUntil([this] { return screen_->battles == 1; }));
  const auto saved = received("/partySetting");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["select_party"].asInt(), 1);
  EXPECT_EQ(data_->partyInfo.pages[1].monsters[2], 4);
  EXPECT_EQ(popup_->getParent(), nullptr);
  // A plain close would put back page 0, the one at entry; starting the battle must not.
  EXPECT_EQ(data_->userInfo.getSelectParty(), 1) << "a saved page is kept";
}

TEST_F(TeamSettingPopupTest, RaidCostIsCheckedAfterStamina) {
  lowerCostLimit();
  // 10 is within the 42 stamina held, so only the cost can refuse.
  open(TeamSettingPopupLayer::Mode_Raid, 10);
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_NE(topPopupText().find("T221"), std::string::npos);
  pressTopPopup(kPopupTagOk);
  // Gives a request sent by mistake the time to arrive before the list is checked.
  ASSERT_TRUE(settle());
  EXPECT_TRUE(received("/partySetting").empty());
  EXPECT_EQ(screen_->battles, 0);
}

TEST_F(TeamSettingPopupTest, DungeonPagesThroughTheTeamsAndClosingRestoresThePage) {
  open(TeamSettingPopupLayer::Mode_Dungeon, 0);
  EXPECT_FALSE(popup_->getButton(TeamSettingPopupLayer::Button_Left)->isEnabled());
  EXPECT_TRUE(popup_->getButton(TeamSettingPopupLayer::Button_Right)->isEnabled());
  EXPECT_TRUE(popup_->getButton(TeamSettingPopupLayer::Button_Select)->isEnabled());
  // The label counts from 1 and getSelectParty() from 0, so page 0 reads "1 / 3".
  EXPECT_EQ(labels().at(0), "1 / 3");
  EXPECT_EQ(labels().at(1), "Main");
  EXPECT_EQ(labels().at(2), "T147 : ") << "the leader's skill";
  EXPECT_EQ(cards(), std::vector<int>({1, 2, 3, 4}));

  // Two steps, from page 0 over 1 to 2. That page is empty, which shows the missing leader and the
  // end of paging at once.
  press(TeamSettingPopupLayer::Button_Right);
  press(TeamSettingPopupLayer::Button_Right);
  EXPECT_EQ(data_->userInfo.getSelectParty(), 2);
  EXPECT_FALSE(popup_->getButton(TeamSettingPopupLayer::Button_Right)->isEnabled())
      << "the last page owned";
  EXPECT_FALSE(popup_->getButton(TeamSettingPopupLayer::Button_Select)->isEnabled()) << "no leader";
  EXPECT_EQ(labels(), std::vector<std::string>({"3 / 3", "T69"})) << "no name, no skill";
  EXPECT_TRUE(cards().empty());

  press(TeamSettingPopupLayer::Button_Close);
  EXPECT_EQ(popup_->getParent(), nullptr);
  EXPECT_EQ(data_->userInfo.getSelectParty(), 0) << "the page shown at entry";
  EXPECT_TRUE(screen_->isTouchEnabled());
}

TEST_F(TeamSettingPopupTest, TheBackKeyClosesAndRestoresThePage) {
  open(TeamSettingPopupLayer::Mode_Raid, 10);
  press(TeamSettingPopupLayer::Button_Right);
  ASSERT_EQ(data_->userInfo.getSelectParty(), 1);
  // Sent through the dispatcher and not to the popup, so the test also covers that the popup
  // listens for the key.
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  engine::runFrames(1, kFrame);
  EXPECT_EQ(popup_->getParent(), nullptr);
  EXPECT_EQ(data_->userInfo.getSelectParty(), 0);
  EXPECT_EQ(screen_->battles, 0);
}

TEST_F(TeamSettingPopupTest, PagingStopsAtTheFifthPage) {
  // Ten teams are owned, so the count can't be what stops the paging; index 4 is the fifth page.
  data_->userInfo.party_cnt = 10;
  data_->userInfo.setSelectParty(4);
  open(TeamSettingPopupLayer::Mode_Dungeon, 0);
  EXPECT_FALSE(popup_->getButton(TeamSettingPopupLayer::Button_Right)->isEnabled());
  press(TeamSettingPopupLayer::Button_Right);
  EXPECT_EQ(data_->userInfo.getSelectParty(), 4);
}

TEST_F(TeamSettingPopupTest, TheDungeonSavesThePageAndAFailedSaveLeavesThePopupOpen) {
  Json::Value refused;
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "";
  // Has to be set before the press, since the reply is chosen for the request that follows.
  server_.setReply("/partySetting", refused);
  open(TeamSettingPopupLayer::Mode_Dungeon, 0);
  press(TeamSettingPopupLayer::Button_Select);
  press(TeamSettingPopupLayer::Button_Select);  // while the first is out: nothing
  // First the request arrives, then its reply is handled; the two extra frames would show a late
  // close or battle start.
  ASSERT_TRUE(pumpUntil([this] { return !received("/partySetting").empty(); }));
  ASSERT_TRUE(settle());
  engine::runFrames(2, kFrame);
  EXPECT_NE(popup_->getParent(), nullptr);
  // The player must be able to press again after the failure.
  EXPECT_TRUE(popup_->isTouchEnabled());
  EXPECT_EQ(received("/partySetting").size(), 1u);
  EXPECT_EQ(screen_->battles, 0);
}

TEST_F(TeamSettingPopupTest, ArenaAndGuildDecksNeedTheirLeader) {
  // Slot 0 is the leader's and 0 leaves it empty; decks[1] is the deck the guild mode shows.
  data_->partyInfo.decks[1].monsters[0] = 0;
  open(TeamSettingPopupLayer::Mode_Guild, 0);
  EXPECT_FALSE(popup_->getButton(TeamSettingPopupLayer::Button_Select)->isEnabled());
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_EQ(screen_->battles, 0);
  // open() below replaces popup_, and TearDown() closes only the popup held last.
  popup_->close();

  // With the leader back the button works again, and the press gets as far as the cost.
  data_->partyInfo.decks[1].monsters[0] = 1;
  lowerCostLimit();
  open(TeamSettingPopupLayer::Mode_Guild, 0);
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_NE(topPopupText().find("T221"), std::string::npos);
  pressTopPopup(kPopupTagOk);
  data_->userInfo.max_cost = 100;
  press(TeamSettingPopupLayer::Button_Select);
  EXPECT_EQ(screen_->battles, 1);
}

TEST_F(TeamSettingPopupTest, ACardOpensTheSummaryOfItsMonster) {
  open(TeamSettingPopupLayer::Mode_Arena, 1);
  const MonsterBox* leader = nullptr;
  for (engine::Node* node : popup_->getTeamNodes()) {
    // A card's tag is its slot, so tag 0 is the leader; the cast skips the labels among the nodes.
    if (auto* card = dynamic_cast<MonsterBox*>(node); card && card->getTag() == 0) leader = card;
  }
  ASSERT_NE(leader, nullptr);
  // A node's position is given in its parent's space, so the parent converts it; the card itself
  // would add its own offset twice.
  tap(leader->getParent()->convertToWorldSpace(leader->getPosition()));
  ASSERT_NE(MonsterInfoMiniLayer::pSingleton, nullptr);
  // The arena deck is 1 to 5, so its leader is monster 1.
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton->getSeq(), 1);
  EXPECT_NE(MonsterInfoMiniLayer::pSingleton->getParent(), nullptr);
}

}  // namespace
}  // namespace basecamptest
