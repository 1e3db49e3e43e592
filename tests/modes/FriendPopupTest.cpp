// The friends board driven as a player against the local game server, which keeps the
// friends over the run: a player searched, asked, a request accepted, a friend deleted
// and looked at; the search text's limits, a full friend list, and one request at a
// time.
#include <json/value.h>

#include <string>
#include <vector>

#include "ModesTest.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/FriendPopup.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace modestest {
namespace {

// Drives the board through its own buttons and checks both ends of each action: the bodies the
// server received and the names, counts and popups the player sees. A test opens the board with
// its list already fetched, taps a tab or a row button, then waits for the reply before reading
// anything, since the rows change with the reply. The friend list exists twice, on the server and
// in GameData, and a test may pad the client's copy alone to reach the capacity.
constexpr int kBoardZ = 11;
constexpr int kRival = 20002;
constexpr int kSearched = 20003;
constexpr int kAsking = 20004;

class FriendsTest : public ModesTest {
 protected:
  // The friend list fetched as the hub does, then the board on `tab`.
  void openBoard(int tab) {
    // The Requests tab starts from the incoming requests, any other tab from the friend list. The
    // reply is awaited before the board is created, so the board finds its data in place.
    NetworkManager::sharedDirector()->Send_Data(
        tab == FriendPopup::Tab_Requests ? Request_FriendRequestRecv : Request_FriendList, 0,
        Json::Value(Json::objectValue));
    ASSERT_TRUE(waitForReply());
    board_ = FriendPopup::create(tab);
    ASSERT_NE(board_.get(), nullptr);
    board_->activity(kBoardZ);
    engine::runFor(0.3, kFrame);
  }
  // Changing tabs sends a request, so the helper returns only once the reply is in. A failed
  // assertion here leaves the helper alone; the calling test runs on.
  void tapTab(int tab) {
    tapCentreOf(board_->getTabButton(tab));
    ASSERT_TRUE(waitForReply()) << "tab " << tab;
  }
  // The nicknames of the shown rows, top first.
  std::vector<std::string> shownNames() const {
    std::vector<std::string> names;
    // Without a list view the result is empty, which the tests read the same way as a list without
    // rows.
    ScrollLayer* view = board_->getList().view();
    if (!view) return names;
    for (engine::Node* row : view->getContentLayer()->getChildren()) {
      for (engine::Node* child : row->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(child);
        // A row holds several children; the nickname is the label at exactly x 136. If the row
        // layout moves it, this finds no names.
        if (text && text->getPositionX() == 136.0f) names.push_back(text->getString());
      }
    }
    return names;
  }
  // Taps the button of `tag` on row `row`.
  void tapRowButton(int row, int tag) {
    // Rows are tagged by their index from 0, and the buttons within a row by their action.
    engine::Node* box = board_->getList().view()->getContentLayer()->getChildByTag(row);
    ASSERT_NE(box, nullptr) << "row " << row;
    engine::Node* button = box->getChildByTag(tag);
    ASSERT_NE(button, nullptr) << "button " << tag;
    tapCentreOf(button);
  }
  // Does not wait for a reply, because a text outside the limits sends no request.
  void search(const std::string& text) {
    board_->getSearchBox()->setText(text);
    tapCentreOf(board_->getSearchButton());
  }
  // As many friends as the capacity (replies holding the list refill it).
  static void fillFriendList() {
    GameData* data = GameData::sharedDirector();
    // Only the client's copy grows. With 1 friend and a capacity of 30, 29 copies of the first
    // entry are added; an empty list starts from a default entry.
    while (static_cast<int>(data->friendList.size()) < data->userInfo.getMax_f_cnt())
      data->friendList.push_back(data->friendList.empty() ? FriendListInfo() : data->friendList[0]);
  }
  std::string countShown() const { return board_->getCountLabel()->getString(); }

  engine::RefPtr<FriendPopup> board_;
};

// Each step builds on what the one before left on the server: the player accepted here is the only
// friend remaining after the deletion.
TEST_F(FriendsTest, APlayerIsSearchedAskedAcceptedAsAFriendAndDeleted) {
  openBoard(FriendPopup::Tab_Friends);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Friendly Rival"});
  EXPECT_EQ(countShown(), "1/30");
  EXPECT_FALSE(board_->getTabButton(FriendPopup::Tab_Friends)->isEnabled());

  // Search opens on the recommendations.
  tapTab(FriendPopup::Tab_Search);
  EXPECT_EQ(received("/friendRecommend").size(), 1u);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Suggested Player"});
  // One letter is below the minimum of 2, and 12 characters, the space included, are above the
  // maximum of 10. The popup is closed on each pass so that the next search can be tapped.
  for (const char* tooShortOrLong : {"S", "Searched Pla"}) {
    SCOPED_TRACE(tooShortOrLong);
    search(tooShortOrLong);
    EXPECT_NE(topPopupText().find("2 to 10 letters"), std::string::npos);
    tapPopupButton(kPopupTagOk);
    engine::runFor(0.3, kFrame);
  }
  EXPECT_TRUE(received("/friendSearch").empty());
  search("Searched");
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/friendSearch").size(), 1u);
  EXPECT_EQ(received("/friendSearch")[0]["f_nickname"], "Searched");
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Searched Player"});

  // The request goes once however often the button is tapped while it is out.
  tapRowButton(0, FriendPopup::Row_Add);
  EXPECT_TRUE(board_->isRequestOut());
  // This tap falls while the first reply is still pending, so the single body counted below shows
  // that it was dropped.
  tapRowButton(0, FriendPopup::Row_Add);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/friendRequest").size(), 1u);
  EXPECT_EQ(received("/friendRequest")[0]["f_account"], kSearched);
  EXPECT_TRUE(shownNames().empty());
  ASSERT_NE(board_->getEmptyLabel(), nullptr);
  EXPECT_EQ(board_->getEmptyLabel()->getString(), "T35");

  // The asking player accepted joins the friends on the server too.
  tapTab(FriendPopup::Tab_Requests);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Would Be Friend"});
  tapRowButton(0, FriendPopup::Row_Accept);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/friendAccept").size(), 1u);
  EXPECT_EQ(received("/friendAccept")[0]["f_account"], kAsking);
  EXPECT_EQ(received("/friendAccept")[0]["accept_yn"], 1);
  EXPECT_EQ(board_->getEmptyLabel()->getString(), "T38");
  // The count has risen from 1 to 2 before the Friends tab is fetched again.
  EXPECT_EQ(countShown(), "2/30");

  tapTab(FriendPopup::Tab_Friends);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Friendly Rival", "Would Be Friend"}));
  tapRowButton(0, FriendPopup::Row_Delete);
  ASSERT_NE(topPopup(), nullptr);
  EXPECT_EQ(topPopup()->getKind(), PopupType_YesNo22);
  EXPECT_TRUE(received("/friendDelete").empty()) << "not before the answer";
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/friendDelete").size(), 1u);
  EXPECT_EQ(received("/friendDelete")[0]["f_account"], kRival);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Would Be Friend"});
  EXPECT_EQ(countShown(), "1/30");

  // The server keeps it: the list fetched again holds the same friend.
  tapTab(FriendPopup::Tab_Requests);
  tapTab(FriendPopup::Tab_Friends);
  EXPECT_EQ(shownNames(), std::vector<std::string>{"Would Be Friend"});
}

// The capacity is checked before sending: accepting and adding end in a notice, while a refusal
// adds no friend and goes through.
TEST_F(FriendsTest, AFullFriendListRefusesAddingAndAcceptingButNotRefusing) {
  openBoard(FriendPopup::Tab_Requests);
  fillFriendList();
  // Drops the requests recorded so far, so the counts below cover only what the taps send.
  server_.clearReceived();
  tapRowButton(0, FriendPopup::Row_Accept);
  EXPECT_NE(topPopupText().find("T226"), std::string::npos);
  tapPopupButton(kPopupTagOk);
  engine::runFor(0.3, kFrame);
  tapRowButton(0, FriendPopup::Row_Refuse);
  ASSERT_NE(topPopup(), nullptr);
  // A refusal is sent only after this question is answered with yes; accepting above met the
  // capacity notice instead.
  EXPECT_EQ(topPopup()->getKind(), PopupType_YesNo23);
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/friendAccept").size(), 1u);
  EXPECT_EQ(received("/friendAccept")[0]["accept_yn"], 0);
  EXPECT_TRUE(shownNames().empty());

  tapTab(FriendPopup::Tab_Search);
  // Filled a second time because the replies since the first filling may have restored the real
  // list.
  fillFriendList();
  tapRowButton(0, FriendPopup::Row_Add);
  EXPECT_NE(topPopupText().find("T225"), std::string::npos);
  tapPopupButton(kPopupTagOk);
  engine::runFor(0.3, kFrame);
  EXPECT_TRUE(received("/friendRequest").empty());
}

// The profile opens over the board from the reply about the friend, and closing it makes the board
// the current layer again.
TEST_F(FriendsTest, AFriendsTeamOpensTheirProfileWithoutTheMasteryPage) {
  openBoard(FriendPopup::Tab_Friends);
  tapRowButton(0, FriendPopup::Row_Look);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/usrQuery").size(), 1u);
  EXPECT_EQ(received("/usrQuery")[0]["target_account"], kRival);
  engine::runFor(0.3, kFrame);
  auto* profile = dynamic_cast<UserInfoLayer*>(scene_->getCurrentLayer());
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->isOther());
  EXPECT_EQ(profile->getNicknameLabel()->getString(), "Friendly Rival");
  EXPECT_NE(profile->getCostLabel()->getString().find(":50"), std::string::npos);
  EXPECT_NE(profile->getStaminaLabel()->getString().find(":62"), std::string::npos);
  // Three usable slots, the first holding the friend's mastery 1.
  for (int slot = 0; slot < UserInfoLayer::kSlotCount; ++slot) {
    const engine::Node* shown = profile->getSlot(slot);
    ASSERT_NE(shown, nullptr);
    // Slot 0 has 3 children with its mastery, slots 1 and 2 are usable but empty with none, and
    // each slot from 3 on has 1.
    EXPECT_EQ(shown->getChildrenCount(), slot == 0 ? 3u : slot < 3 ? 0u : 1u) << slot;
  }
  // One usable empty slot and one beyond the usable three are tapped; on another player's profile
  // neither may change the page or raise a popup.
  tapCentreOf(profile->getSlot(1));
  tapCentreOf(profile->getSlot(4));
  EXPECT_EQ(profile->getPage(), UserInfoLayer::Page_Overview);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  profile->close();
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(scene_->getCurrentLayer(), board_.get());
}

}  // namespace
}  // namespace modestest
