// The guild member board: its tabs and rows, join requests answered, members banned
// and handed the master role, team looks, and refusals shown in the server's words.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_info.h"
#include "modes/Basecamp_guild_member.h"
#include "modes/UserInfoLayer.h"

namespace guildtest {
namespace {

using Board = Basecamp_guild_member;

constexpr int kApplicant = 60006;

// openMembers() has to come first in a test: the other helpers read board_ without checking it.
// The reference held there keeps the board usable after it has left the scene.
class GuildMemberTest : public GuildTest {
 protected:
  // Gives null when the guild window did not open or when the layer on top after the press is not
  // the member board, so each test asserts on the result before it goes on.
  Board* openMembers(const Json::Value& login = Json::Value()) {
    if (!openGuild(login)) return nullptr;
    pressGuildButton(Basecamp_guild::Button_Members);
    board_ = dynamic_cast<Board*>(currentLayer());
    return board_.get();
  }
  // Rows carry their place in the list as their tag, counted from 0. tapRowButton() allows for a
  // missing row, buttonsOf() does not, so check rowCount() before calling the latter.
  engine::Node* row(int k) const {
    return board_->getScrollList()->getContentLayer()->getChildByTag(k);
  }
  int rowCount() const {
    return static_cast<int>(board_->getScrollList()->getContentLayer()->getChildrenCount());
  }
  // The row's buttons by tag, left to right.
  std::vector<int> buttonsOf(int k) const {
    std::vector<int> tags;
    for (engine::Node* child : row(k)->getChildren()) {
      // The range works only while Action_HandOver is the lowest and Action_LookAtTeam the highest
      // action tag. An action numbered outside it would be left out of the result without any
      // failure here.
      if (child->getTag() >= Board::Action_HandOver && child->getTag() <= Board::Action_LookAtTeam)
        tags.push_back(child->getTag());
    }
    return tags;
  }
  // The assertion leaves only this helper. A missing button is recorded as a failure, but the
  // calling test carries on with its next line.
  void tapRowButton(int k, int action) {
    engine::Node* target = row(k) ? row(k)->getChildByTag(action) : nullptr;
    ASSERT_NE(target, nullptr);
    tap(target);
  }
  // Taps the row's button, says yes to the confirmation and waits for `path`.
  void confirmRowAction(int k, int action, const std::string& path) {
    // Counted before the tap, so that a path used twice in one test waits for its new request:
    // with one /guildAccept already received, the next call waits for the second.
    const int before = countOf(path);
    tapRowButton(k, action);
    tapPopupButton(kPopupTagYes);
    ASSERT_TRUE(answered(path, before + 1));
  }

  engine::RefPtr<Board> board_;
};

TEST_F(GuildMemberTest, RowsShowLevelsLastAccessAndTheButtonsOfTheRole) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->getTab(), Board::Tab_JoinRequests) << "pending requests come first";
  // The tab being shown is the disabled one, and the other stays enabled so that it can be tapped.
  EXPECT_FALSE(board->getTabButton(Board::Tab_JoinRequests)->isEnabled());
  EXPECT_TRUE(board->getTabButton(Board::Tab_Members)->isEnabled());
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(buttonsOf(0), (std::vector<int>{Board::Action_Accept, Board::Action_Reject,
                                            Board::Action_LookAtTeam}));
  // 60 minutes are an hour; 2 days are days.
  EXPECT_NE(textsIn(row(0)).find("[T50 1]"), std::string::npos) << textsIn(row(0));
  // The test texts name their own id, so the unit can be read off: T49 takes minutes, T50 hours
  // and T51 days, with the number put in place of %1.
  EXPECT_NE(textsIn(row(1)).find("[T51 2]"), std::string::npos) << textsIn(row(1));
  // Members against the guild's limit, not the two requests listed now: the accept test below
  // reads 3/20 here when no request is left.
  EXPECT_EQ(board->getCountLabel()->getString(), "T288:2/20");
  // Each row shows the player's leader monster as a card.
  MonsterBox* leader = nullptr;
  for (engine::Node* child : row(0)->getChildren()) {
    if (auto* card = dynamic_cast<MonsterBox*>(child)) leader = card;
  }
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->getMonsterId(), 106);
  EXPECT_EQ(leader->getLevel(), 9);
  EXPECT_FLOAT_EQ(leader->getScale(), 0.7f);

  tap(board->getTabButton(Board::Tab_Members));
  ASSERT_EQ(board->getTab(), Board::Tab_Members);
  // Both tabs hold two entries in the sample data, so the count alone would not show that the list
  // was redrawn; the buttons below do.
  ASSERT_EQ(rowCount(), 2);
  // The master's own row: the master mark and only the team look.
  EXPECT_EQ(buttonsOf(0), std::vector<int>{Board::Action_LookAtTeam});
  // textsIn() puts each label in brackets in child order, so this also checks that the level
  // stands directly before the name.
  EXPECT_NE(textsIn(row(0)).find("[LV.12][Sample Keeper]"), std::string::npos);
  EXPECT_EQ(buttonsOf(1), (std::vector<int>{Board::Action_HandOver, Board::Action_Ban,
                                            Board::Action_LookAtTeam}));
  EXPECT_NE(textsIn(row(1)).find("[T49 59]"), std::string::npos) << "59 minutes are minutes";
}

TEST_F(GuildMemberTest, AMemberSeesTheMembersOnlyWithTeamLooks) {
  // The same guild seen from the other member's account; the account decides which tabs and
  // buttons are offered.
  Board* board = openMembers(loginAs(kMateAccount, kSampleGuild));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getTab(), Board::Tab_Members);
  EXPECT_FALSE(board->getTabButton(Board::Tab_JoinRequests)->isVisible());
  ASSERT_EQ(rowCount(), 2);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(buttonsOf(k), std::vector<int>{Board::Action_LookAtTeam});

  // Drops the requests made while opening the windows, so that index 0 below is the one sent by
  // this tap.
  server_.clearReceived();
  tapRowButton(0, Board::Action_LookAtTeam);
  ASSERT_TRUE(answered("/usrQuery"));
  EXPECT_EQ(bodiesOf("/usrQuery").at(0)["target_account"], kMasterAccount);
  auto* profile = dynamic_cast<UserInfoLayer*>(currentLayer());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->getLocalZOrder(), board->getLocalZOrder());
}

TEST_F(GuildMemberTest, AcceptingMovesTheRequestIntoTheMembersAndRejectingDropsIt) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  // From here on the received list holds only what the row buttons send, which the indexes below
  // and the exact path list at the end rely on.
  server_.clearReceived();
  tapRowButton(0, Board::Action_Accept);
  EXPECT_EQ(popupTexts().find("[T302]") != std::string::npos, true);
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(answered("/guildAccept"));
  const Json::Value accepted = bodiesOf("/guildAccept").at(0);
  EXPECT_EQ(accepted["target_account"], kApplicant);
  EXPECT_EQ(accepted["accept_yn"], 1);
  // The accepted request has left the list and the other one has moved up to tag 0, which is why
  // the rejection below taps row 0 again.
  ASSERT_EQ(rowCount(), 1);
  EXPECT_NE(textsIn(row(0)).find("[Late Comer]"), std::string::npos);

  confirmRowAction(0, Board::Action_Reject, "/guildAccept");
  EXPECT_EQ(bodiesOf("/guildAccept").at(1)["accept_yn"], 0);
  EXPECT_EQ(rowCount(), 0);

  tap(board->getTabButton(Board::Tab_Members));
  // Two sample members plus the accepted one; the rejected player must not appear here.
  ASSERT_EQ(rowCount(), 3) << "the new member is there without asking the server";
  EXPECT_NE(textsIn(row(2)).find("[Applicant]"), std::string::npos);
  const GameData& data = *GameData::sharedDirector();
  EXPECT_EQ(data.guildMember[2]["g_role"], 1);
  EXPECT_EQ(data.guildMaster["g_member"], 3);
  EXPECT_EQ(board->getCountLabel()->getString(), "T288:3/20");
  // An exact comparison: a reload of the guild or its members after either answer would add a path
  // and fail the test.
  EXPECT_EQ(requestPaths(), (std::vector<std::string>{"/guildAccept", "/guildAccept"}));
}

TEST_F(GuildMemberTest, BanningTheLastMemberLetsTheMasterDisband) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  tap(board->getTabButton(Board::Tab_Members));
  // Row 1 is the mate; row 0 is the master, whose own row has no ban button.
  confirmRowAction(1, Board::Action_Ban, "/guildMemberBan");
  EXPECT_EQ(bodiesOf("/guildMemberBan").at(0)["target_account"], kMateAccount);
  ASSERT_EQ(rowCount(), 1);
  // The guild window must be the current layer again before its information button can be pressed,
  // hence the close and the wait for it to finish.
  board->close();
  settle();

  pressGuildButton(Basecamp_guild::Button_Information);
  auto* info = dynamic_cast<Basecamp_guild_info*>(currentLayer());
  ASSERT_NE(info, nullptr);
  tap(info->getButton(Basecamp_guild_info::Button_Disband));
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(answered("/guildClose"));
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(currentLayer(), guild());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_id, 0);
  // The window stays open and changes its face instead: a y within the design height means that
  // the create button is in view.
  EXPECT_LE(guild()->getButton(Basecamp_guild::Button_Create)->getPositionY(),
            guild()->getDesignSize().height)
      << "the window is back to creating a guild";
}

TEST_F(GuildMemberTest, HandingOverRedrawsTheMembersWithoutTheMastersButtons) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  tap(board->getTabButton(Board::Tab_Members));
  confirmRowAction(1, Board::Action_HandOver, "/guildMasterChange");
  EXPECT_EQ(GameData::sharedDirector()->guildMaster["g_master"], kMateAccount);
  // The redraw has to stay on the members, since the tab with the join requests is hidden from a
  // player who is no longer master.
  EXPECT_EQ(board->getTab(), Board::Tab_Members);
  EXPECT_EQ(buttonsOf(0), std::vector<int>{Board::Action_LookAtTeam});
  EXPECT_EQ(buttonsOf(1), std::vector<int>{Board::Action_LookAtTeam});
  EXPECT_FALSE(board->getTabButton(Board::Tab_JoinRequests)->isVisible());
}

TEST_F(GuildMemberTest, ARefusedMemberActionClosesTheBoardWithTheServersWords) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  // A request withdrawn since the list came: the server no longer has it.
  Json::Value stale;
  stale["account"] = 70007;
  stale["nickname"] = "Gone Away";
  GameData::sharedDirector()->guildApplyList.append(stale);
  // The extra request exists only in the client's data. Redrawing gives it a row behind the two
  // sample requests, so it is row 2 below.
  board->updateMemberList();
  confirmRowAction(2, Board::Action_Accept, "/guildAccept");
  EXPECT_NE(currentLayer(), board);
  // The whole popup text is compared: it is the server's sentence, not one of the numbered client
  // texts.
  EXPECT_EQ(popupTexts(), "[That player has not asked to join]");
  tapPopupButton(kPopupTagOk);
  EXPECT_EQ(currentLayer(), guild());
}

TEST_F(GuildMemberTest, ADraggedListActsOnNoRow) {
  Board* board = openMembers();
  ASSERT_NE(board, nullptr);
  engine::Node* accept = row(0)->getChildByTag(Board::Action_Accept);
  // The middle of the accept button in world coordinates, which is where the touch calls expect
  // their points.
  const engine::Vec2 at = accept->convertToWorldSpace(
      engine::Vec2(accept->getContentSize().width / 2, accept->getContentSize().height / 2));
  auto* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, at);
  runFor(0.05);
  // The finger moves 12 up and then lifts exactly where it went down, on the button. Only the
  // movement in between tells this drag from a tap.
  touches->touchMoved(0, at + engine::Vec2(0, 12));
  runFor(0.05);
  touches->touchEnded(0, at);
  settle();
  // A tap on accept would have opened its confirmation, so an empty popup list shows that no row
  // acted.
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
}

}  // namespace
}  // namespace guildtest
