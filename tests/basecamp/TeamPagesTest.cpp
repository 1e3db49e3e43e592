// The team pages of the monster house as a player edits them: cards tapped in the list
// and on the page, the evolution-line refusal, the leader slot filled first, the arrows,
// the save blocked without a leader and the save's body as the local game server got it.
#include <gtest/gtest.h>

#include "HouseTabTest.h"
#include "basecamp/BasecampHomeTeam.h"
#include "basecamp/Basecamp_Home.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/scene/EditBox.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "world/EnterEventLayer.h"
#include "engine/scene/Menu.h"

namespace hubtest {
namespace {

// Fixture for the team pages. A test opens them through the house's team tab, taps as a player
// would, and compares the pages held in GameData, which change with each tap before anything is
// saved.
class TeamPagesTest : public HouseTabTest {
 protected:
  // Returns null when the house did not open, when it still took touches or showed its close
  // button during the slide, or when the layer on top afterwards is not the team pages. Callers
  // must assert the result before using it.
  BasecampHomeTeam* openTeamPages(const Json::Value& login = Json::Value()) {
    if (!openHouse(login)) return nullptr;
    tap(house_->getTab(Basecamp_Home::Tab_Team));
    // While the tabs slide the house takes no touches.
    runFor(0.1);
    // This looks at the middle of the slide, 0.1 s after the tap; the further 0.5 s below lets the
    // slide end before the current layer is read.
    if (house_->isTouchEnabled() || house_->getCloseButton()->isVisible()) return nullptr;
    runFor(0.5);
    return dynamic_cast<BasecampHomeTeam*>(current());
  }
  // A reference into the live game state, so a later call sees later edits. The index counts from
  // 0 and is not checked.
  static const PartyData& page(int index) {
    return GameData::sharedDirector()->partyInfo.pages[index];
  }
  // The four monster seqs of a page in slot order: index 0 is the leader and 0 marks an empty
  // slot, so {0, 6, 2, 0} is a page without a leader.
  static std::vector<int> slots(int index) {
    const PartyData& p = page(index);
    return {p.monsters[0], p.monsters[1], p.monsters[2], p.monsters[3]};
  }
  // The wait lets the popup finish going, so that currentPopup() and later taps no longer meet it.
  static void closePopup() {
    PopupManager::sharedDirector()->popPopup(false);
    runFor(0.5);
  }
};

// Follows page 2 through its edits: {5, 6, 0, 0}, then {5, 6, 2, 0}, {0, 6, 2, 0}, {3, 6, 2, 0}
// and {3, 6, 0, 0}. Removing a card leaves a gap; the others do not move up.
TEST_F(TeamPagesTest, TapsFillTheFirstEmptySlotAndRefuseTheSameEvolutionLine) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getInventoryType(),
            MonsterInvenLayer::Inven_TeamPage);
  tap(team->getButton(BasecampHomeTeam::Button_Next));
  runFor(0.1);
  // The selected page counts from 0 while the label counts from 1, so index 1 of three pages reads
  // "2 / 3".
  ASSERT_EQ(GameData::sharedDirector()->userInfo.getSelectParty(), 1);
  EXPECT_EQ(team->getPageLabel()->getString(), "2 / 3");
  EXPECT_EQ(slots(1), (std::vector<int>{5, 6, 0, 0}));

  // Monster 1 is the first form of monster 6's line.
  tapListCard(1);
  EXPECT_EQ(slots(1), (std::vector<int>{5, 6, 0, 0}));
  CommonPopup* refusal = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(slots(1), (std::vector<int>{5, 6, 0, 0}));
  closePopup();

  tapListCard(2);
  EXPECT_EQ(slots(1), (std::vector<int>{5, 6, 2, 0}));
  // The leader tapped on the page goes; the leader slot is the first to fill again.
  tap(team->getSlots()[0]);
  runFor(0.1);
  EXPECT_EQ(slots(1), (std::vector<int>{0, 6, 2, 0}));
  // Two members remain, yet the page cannot be saved: the button depends on the leader slot and
  // not on the page having monsters.
  EXPECT_FALSE(team->getButton(BasecampHomeTeam::Button_Save)->isEnabled());
  tapListCard(3);
  // Slots 0 and 3 were both empty; the lower index wins, which makes monster 3 the leader and
  // turns the save button on again.
  EXPECT_EQ(slots(1), (std::vector<int>{3, 6, 2, 0}));
  EXPECT_TRUE(team->getButton(BasecampHomeTeam::Button_Save)->isEnabled());
  // The same card again takes it out.
  tapListCard(2);
  EXPECT_EQ(slots(1), (std::vector<int>{3, 6, 0, 0}));
}

TEST_F(TeamPagesTest, SavingSendsEveryOwnedPageWithTheTypedNameAsItIs) {
  // The reference keeps the layer alive after it closes, so getParent() can still be asked below
  // once the save has taken it off the scene.
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  tapListCard(5);  // the page is full: nothing changes
  EXPECT_EQ(slots(0), (std::vector<int>{1, 2, 3, 4}));
  // The characters &, =, + and % have a meaning in form encoding, so a name that is escaped
  // wrongly on its way would arrive changed.
  const std::string name = "A&B=C+D%\xED\x8C\x80";  // ends in a Korean letter
  team->getNameBox()->setText(name);
  ASSERT_TRUE(team->getButton(BasecampHomeTeam::Button_Save)->isEnabled());
  tap(team->getButton(BasecampHomeTeam::Button_Save));
  ASSERT_TRUE(replied("/partySetting"));
  const Json::Value body = server_.received().back().data;
  EXPECT_EQ(body["select_party"].asInt(), 0);
  // All three owned pages are sent although only the first was touched; the second still carries
  // its own leader, monster 5.
  ASSERT_EQ(body["party"].size(), 3u);
  EXPECT_EQ(body["party"][0]["party_nm"].asString(), name);
  EXPECT_EQ(body["party"][1]["mon_leader"].asInt(), 5);
  runFor(0.6);
  EXPECT_EQ(team->getParent(), nullptr);
  EXPECT_EQ(page(0).party_nm, name);
  // Leaving takes two steps: the pages are gone after 0.6 s, and the house needs this further time
  // to slide back and take touches.
  runFor(0.3);
  EXPECT_EQ(current(), house_.get());
  EXPECT_TRUE(house_->isTouchEnabled());
}

TEST_F(TeamPagesTest, TheHouseSlidesAsideForThePagesAndBack) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  // The tabs went right and the quest giver left, leaving the middle to the pages.
  const float half = house_->getDesignSize().width / 2.0f;
  // The tabs slide with their shared parent, so its position is measured and not that of a single
  // tab.
  engine::Node* tabs = house_->getTab(0)->getParent();
  engine::Node* marks = house_->getQuestMarkLayer();
  engine::Node* character = house_->getEnterEvent();
  EXPECT_FLOAT_EQ(tabs->getPositionX(), half);
  EXPECT_FLOAT_EQ(marks->getPositionX(), -half);
  EXPECT_FLOAT_EQ(character->getPositionX(), -half);
  team->close();
  // Covers both the pages' closing and the house's slide back, the same 0.6 s and 0.3 s that other
  // tests wait in two parts.
  runFor(0.9);
  EXPECT_EQ(current(), house_.get());
  EXPECT_FLOAT_EQ(tabs->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(marks->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(character->getPositionX(), 0.0f);
}

// Taps write straight into the game state, so closing has to undo them: monster 6 returns to slot
// 1 and the selected page goes back from 1 to 0.
TEST_F(TeamPagesTest, ClosingWithoutSavingBringsThePagesBack) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  tap(team->getButton(BasecampHomeTeam::Button_Next));
  runFor(0.1);
  tap(team->getSlots()[1]);
  runFor(0.1);
  EXPECT_EQ(slots(1), (std::vector<int>{5, 0, 0, 0}));
  team->close();
  runFor(0.6);
  EXPECT_EQ(slots(1), (std::vector<int>{5, 6, 0, 0}));
  // The house's tabs are back where they were, and it takes touches again.
  runFor(0.3);
  EXPECT_EQ(current(), house_.get());
  EXPECT_FLOAT_EQ(house_->getTab(0)->getParent()->getPosition().x, 0.0f);
  EXPECT_TRUE(house_->getCloseButton()->isVisible());
  EXPECT_TRUE(house_->isTouchEnabled());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getSelectParty(), 0);
  // The empty check comes first because back() must not be called on an empty list.
  EXPECT_TRUE(server_.received().empty() || requestPaths().back() != "/partySetting");
}

TEST_F(TeamPagesTest, TheNextArrowOnTheLastOwnedPageOffersAPageAndTooFewGemsTheShop) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  // Set after the login, so only the client's count is low; the refusal below comes from the
  // client's own check.
  GameData::sharedDirector()->userInfo.gem = 10;
  // Two taps go from index 0 to index 2, the last of three owned pages; only the next tap brings
  // the offer.
  for (int i = 0; i < 2; ++i) {
    tap(team->getButton(BasecampHomeTeam::Button_Next));
    runFor(0.1);
  }
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getSelectParty(), 2);
  tap(team->getButton(BasecampHomeTeam::Button_Next));
  runFor(0.5);
  CommonPopup* offer = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getKind(), PopupType_TeamPageAdd);
  tap(offer->getMenu()->getChildByTag(kPopupTagYes));
  runFor(0.5);
  CommonPopup* shortOfGems = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(shortOfGems, nullptr);
  EXPECT_EQ(shortOfGems->getKind(), PopupType_YesNo29);
  while (PopupManager::sharedDirector()->currentPopup()) closePopup();
  // The client stopped the purchase itself, so the server never heard of it.
  EXPECT_EQ(countOf("/teampageAdd"), 0);
}

TEST_F(TeamPagesTest, BuyingAPageWithEnoughGemsTurnsToTheNewEmptyPage) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  // The first two taps turn pages and the third opens the offer, which is why each round waits
  // long enough for a popup.
  for (int i = 0; i < 3; ++i) {
    tap(team->getButton(BasecampHomeTeam::Button_Next));
    runFor(0.5);
  }
  CommonPopup* offer = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->getKind(), PopupType_TeamPageAdd);
  tap(offer->getMenu()->getChildByTag(kPopupTagYes));
  ASSERT_TRUE(replied("/teampageAdd"));
  runFor(0.5);
  const UserInfo& user = GameData::sharedDirector()->userInfo;
  // The new page is the fourth, index 3, and is selected at once. Being empty it has no leader, so
  // it cannot be saved yet.
  EXPECT_EQ(user.getPartyCount(), 4);
  EXPECT_EQ(user.getSelectParty(), 3);
  EXPECT_EQ(user.getGem(), 240);
  EXPECT_EQ(team->getPageLabel()->getString(), "4 / 4");
  EXPECT_EQ(slots(3), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(team->getButton(BasecampHomeTeam::Button_Save)->isEnabled());
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup(), nullptr);
}

TEST_F(TeamPagesTest, APurchaseTheServerRefusesShowsItsReasonAndKeepsThePage) {
  Json::Value login = loginReply();
  login["USR"]["gem"] = 50;
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages(login));
  ASSERT_TRUE(team);
  // The client believes in more gems than the server holds.
  GameData::sharedDirector()->userInfo.gem = 500;
  for (int i = 0; i < 3; ++i) {
    tap(team->getButton(BasecampHomeTeam::Button_Next));
    runFor(0.5);
  }
  CommonPopup* offer = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(offer, nullptr);
  tap(offer->getMenu()->getChildByTag(kPopupTagYes));
  ASSERT_TRUE(replied("/teampageAdd"));
  runFor(0.5);
  CommonPopup* reason = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->getKind(), PopupType_Message);
  // A refusal must leave the client as it was: three pages owned, index 2 still selected and the
  // label unchanged.
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getPartyCount(), 3);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getSelectParty(), 2);
  EXPECT_EQ(team->getPageLabel()->getString(), "3 / 3");
  closePopup();
}

TEST_F(TeamPagesTest, ALongPressOnAPageCardShowsItsSummaryAndLeavesThePageAlone) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  engine::Node* leader = team->getSlots()[0];
  const engine::Vec2 at = leader->getParent()->convertToWorldSpace(leader->getPosition());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(1, at, 0.0f);
  // The finger stays down without moving, long enough to count as a long press and not as a tap.
  runFor(1.5);
  touches->touchEnded(1, at);
  runFor(0.1);
  ASSERT_TRUE(MonsterInfoMiniLayer::pSingleton);
  EXPECT_TRUE(MonsterInfoMiniLayer::pSingleton->getParent());
  EXPECT_TRUE(team->isLongTouch());
  // Lifting the finger must not also act as a tap, which would take the leader out and leave {0,
  // 2, 3, 4}.
  EXPECT_EQ(slots(0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton->getSeq(), 1);
  EXPECT_TRUE(MonsterInfoMiniLayer::pSingleton->keyBackClicked());
  runFor(0.5);
  // The long-touch mark outlasts the finger and clears only once the summary has closed.
  EXPECT_FALSE(team->isLongTouch());
}

TEST_F(TeamPagesTest, ANameThatFailsTheTextCheckIsRefusedAndNotSent) {
  engine::RefPtr<BasecampHomeTeam> team(openTeamPages());
  ASSERT_TRUE(team);
  const std::string rejected[] = {
      "\xF0\x9F\x98\x80",  // an emoji
      "\xFF\xFE",          // no UTF-8
  };
  for (const std::string& name : rejected) {
    SCOPED_TRACE(name);
    team->getNameBox()->setText(name);
    tap(team->getButton(BasecampHomeTeam::Button_Save));
    runFor(0.5);
    CommonPopup* refusal = PopupManager::sharedDirector()->currentPopup();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->getKind(), PopupType_Message);
    closePopup();
    EXPECT_EQ(page(0).party_nm, "Main");
    // The box falls back to the stored name, so each round starts from "Main" and a refused text
    // does not linger.
    EXPECT_EQ(team->getNameBox()->getText(), "Main");
  }
  // The box keeps twelve letters, counted as letters and not as bytes.
  std::string korean;
  for (int i = 0; i < 12; ++i) korean += "\xED\x8C\x80";
  // Thirteen letters of three bytes each, 39 bytes in all; the server must get the first twelve,
  // 36 bytes. A limit counted in bytes would cut far earlier.
  team->getNameBox()->setText(korean + "\xED\x8C\x80");
  tap(team->getButton(BasecampHomeTeam::Button_Save));
  ASSERT_TRUE(replied("/partySetting"));
  // Counts over the whole test, so a single request also proves that neither refused name was
  // sent.
  EXPECT_EQ(countOf("/partySetting"), 1);
  EXPECT_EQ(server_.received().back().data["party"][0]["party_nm"].asString(), korean);
  runFor(0.6);
}

}  // namespace
}  // namespace hubtest
