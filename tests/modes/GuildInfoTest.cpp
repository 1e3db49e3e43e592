// The guild information board: what it shows by role, the notice, attendance,
// disbanding and leaving against the server's guild.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "core/GameData.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_info.h"

namespace guildtest {
namespace {

using Info = Basecamp_guild_info;

// Opens the board through the guild window and reads it back by position. line and rankBadge go
// through board_, so a test that reaches the board without openInfo has to set board_ itself
// before calling them.
class GuildInfoTest : public GuildTest {
 protected:
  // Gives null when the guild window does not open or when the layer on top is not the information
  // board, so callers assert on the result before using it.
  Info* openInfo(const Json::Value& login = Json::Value()) {
    if (!openGuild(login)) return nullptr;
    pressGuildButton(Basecamp_guild::Button_Information);
    board_ = dynamic_cast<Info*>(currentLayer());
    return board_.get();
  }
  // The board's line that starts with `start`, with the labels that follow it on its row.
  std::string line(float y) const {
    // The row is chosen by its height y alone. The texts of its labels are joined in child order
    // with nothing between them, so any spaces in the result belong to the labels. Comparing
    // floats exactly works because the rows stand at whole numbers such as 216.
    std::string words;
    for (engine::Node* child : board_->getBoard()->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child);
      if (label && label->getPositionY() == y) words += label->getString();
    }
    return words;
  }
  // Finds the badge as the first sprite at height 216, the height of the rank row, and gives null
  // when the guild has no badge.
  engine::Sprite* rankBadge() const {
    for (engine::Node* child : board_->getBoard()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getPositionY() == 216.0f) return sprite;
    }
    return nullptr;
  }

  engine::RefPtr<Info> board_;
};

TEST_F(GuildInfoTest, TheButtonsFollowTheRole) {
  struct Case {
    const char* name;
    int account;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"master", kMasterAccount, {Info::Button_Attend, Info::Button_Disband, Info::Button_Notice}},
      {"member", kMateAccount, {Info::Button_Attend, Info::Button_Leave}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info* board = openInfo(loginAs(c.account, kSampleGuild));
    ASSERT_NE(board, nullptr);
    std::vector<int> shown;
    // The loop walks the tags from Button_Attend to Button_Notice and relies on getButton giving
    // null for a button the role does not have.
    for (int tag = Info::Button_Attend; tag <= Info::Button_Notice; ++tag) {
      if (board->getButton(tag)) shown.push_back(tag);
    }
    EXPECT_EQ(shown, c.shown);
    // The edit box exists for the master alone, while the label with the notice is there for both
    // roles.
    EXPECT_EQ(board->getNoticeBox() != nullptr, c.account == kMasterAccount);
    EXPECT_TRUE(guild()->isVisible()) << "the guild window stays in sight";
    EXPECT_FALSE(guild()->isTouchEnabled());
    EXPECT_EQ(board->getNoticeLabel()->getString(), "Welcome");
    EXPECT_EQ(line(260), "T286 : Keepers");
    EXPECT_EQ(line(238), "T287 : Sample Keeper");
    EXPECT_EQ(line(216), "T292 : 7T294 / 300T295");
    EXPECT_EQ(line(194), "T293 : 3 T88 1 T279 1 T89");
    ASSERT_NE(rankBadge(), nullptr);
    EXPECT_EQ(rankBadge()->getTextureName(), "guild_rank_1.png");
    board->removeFromParent();
    guild()->removeFromParent();
  }
}

TEST_F(GuildInfoTest, ANewGuildWithoutRankShowsADashAndNoBadge) {
  // Starting without a guild and creating one gives a guild the server has not ranked yet. The
  // board opens by itself after the creation, so board_ is taken from the top layer and not from
  // openInfo.
  ASSERT_NE(openGuild(loginAs(kMasterAccount, 0)), nullptr);
  createGuild("Crafters");
  board_ = dynamic_cast<Info*>(currentLayer());
  ASSERT_TRUE(board_);
  EXPECT_EQ(line(216), "T292 : - T294 / 0T295");
  EXPECT_EQ(rankBadge(), nullptr);
  // Without a badge the rank follows the colon by 10 points.
  engine::Node* colon = nullptr;
  engine::Node* rank = nullptr;
  for (engine::Node* child : board_->getBoard()->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    // Other rows have a colon too, so the text alone would not single out this one; the height
    // does.
    if (label && label->getString() == " : " && label->getPositionY() == 216) colon = label;
    // rfind with position 0 matches only at the start of the text, so this finds the label that
    // begins with the dash, whatever follows it.
    if (label && label->getString().rfind("- ", 0) == 0) rank = label;
  }
  ASSERT_TRUE(colon && rank);
  // The expected place is the colon's x plus its width plus 10: a colon at 80 that is 12 wide puts
  // the rank at 102. The width is read from the label so that the check does not depend on the
  // font.
  EXPECT_FLOAT_EQ(rank->getPositionX(),
                  colon->getPositionX() + colon->getContentSize().width + 10.0f);
}

TEST_F(GuildInfoTest, TheMasterTypesANoticeAndARefusedOneGivesTheStoredNoticeBack) {
  Info* board = openInfo();
  ASSERT_NE(board, nullptr);
  server_.clearReceived();
  // The button opens the keyboard on the box, which already holds the stored notice, so the master
  // edits the old text instead of starting from an empty one.
  tap(board->getButton(Info::Button_Notice));
  engine::EditBox* box = board->getNoticeBox();
  EXPECT_TRUE(box->isKeyboardOpen());
  EXPECT_EQ(box->getText(), "Welcome");

  // Typing changes the label at once, but the request waits for the return key. The half second
  // below gives a request sent too early time to show up.
  box->setText("Raid at nine");
  EXPECT_EQ(board->getNoticeLabel()->getString(), "Raid at nine") << "shown while typed";
  runFor(0.5);
  EXPECT_TRUE(server_.received().empty()) << "typing alone sends nothing";
  box->pressReturn();
  ASSERT_TRUE(answered("/guildNotice"));
  // The notice travels percent-encoded, a space becoming %20, while the copy kept in guildMaster
  // stays plain text.
  EXPECT_EQ(bodiesOf("/guildNotice").at(0)["g_notice"], "Raid%20at%20nine");
  EXPECT_EQ(GameData::sharedDirector()->guildMaster["g_notice"], "Raid at nine");
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());

  const std::string longNotice(Info::kNoticeMaxLength, 'x');
  // 132 letters go in and the first 130 come back, so the box cuts off the tail instead of
  // refusing the whole text. Return is not pressed here, so the stored notice remains the earlier
  // one.
  box->setText(longNotice + "yz");
  EXPECT_EQ(box->getText(), longNotice) << "the box takes 130 letters";

  Json::Value refusal;
  // A state other than 0 makes the reply a refusal. For the notice the popup shows the fixed text
  // T298 and not the err_msg given here.
  refusal["RESULT"]["state"] = 1;
  refusal["RESULT"]["err_msg"] = "No notices today";
  server_.setReply("/guildNotice", refusal);
  box->setText("Typo notice");
  box->pressReturn();
  ASSERT_TRUE(answered("/guildNotice", 2));
  EXPECT_EQ(popupTexts(), "[T298]");
  // The label showed the typed text a moment ago. It can fall back to the earlier notice because
  // guildMaster is left alone when the server refuses.
  EXPECT_EQ(board->getNoticeLabel()->getString(), "Raid at nine");
  EXPECT_EQ(GameData::sharedDirector()->guildMaster["g_notice"], "Raid at nine");
  tapPopupButton(kPopupTagOk);
}

TEST_F(GuildInfoTest, AttendanceIsTakenOnceADay) {
  Info* board = openInfo(loginAs(kMateAccount, kSampleGuild));
  ASSERT_NE(board, nullptr);
  engine::MenuItemSprite* attend = board->getButton(Info::Button_Attend);
  ASSERT_TRUE(attend->isEnabled());
  tap(attend);
  ASSERT_TRUE(answered("/guildAttend"));
  // The accepted attendance shows in two places: the open board turns its button off, and
  // g_attend_avail drops to 0, so a board built later can start with the button off.
  EXPECT_FALSE(attend->isEnabled());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_attend_avail, 0);
  board->removeFromParent();
  guild()->removeFromParent();
  runFor(0.1);

  // Opened again the same day, the button is off from the start.
  tap(building(Scene_Basecamp::Button_Guild));
  settle();
  guild_ = dynamic_cast<Basecamp_guild*>(currentLayer());
  ASSERT_TRUE(guild_);
  pressGuildButton(Basecamp_guild::Button_Information);
  board = dynamic_cast<Info*>(currentLayer());
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->getButton(Info::Button_Attend)->isEnabled());
}

TEST_F(GuildInfoTest, AMemberLeavesAfterConfirmingAndTheWindowLosesItsGuildButtons) {
  Info* board = openInfo(loginAs(kMateAccount, kSampleGuild));
  ASSERT_NE(board, nullptr);
  server_.clearReceived();
  tap(board->getButton(Info::Button_Leave));
  // The popup can hold other texts besides the question, so the question is searched for instead
  // of compared with the whole.
  EXPECT_EQ(popupTexts().find("[T297]") != std::string::npos, true);
  // No is tried first, with the request log just cleared, so an empty log proves that opening and
  // declining the popup send nothing.
  tapPopupButton(kPopupTagNo);
  EXPECT_TRUE(server_.received().empty()) << "no is no";

  tap(board->getButton(Info::Button_Leave));
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(answered("/guildRetire"));
  EXPECT_EQ(currentLayer(), guild()) << "the board closes";
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_id, 0);
  // Leaving moves the buttons of the window that is already open: at or below the design height a
  // button can be reached, above it it is put away.
  EXPECT_LE(guild()->getButton(Basecamp_guild::Button_Create)->getPositionY(),
            guild()->getDesignSize().height);
  EXPECT_GT(guild()->getButton(Basecamp_guild::Button_Information)->getPositionY(),
            guild()->getDesignSize().height);
}

TEST_F(GuildInfoTest, ARefusedLeaveRefreshesTheGuildAndCloses) {
  Info* board = openInfo(loginAs(kMateAccount, kSampleGuild));
  ASSERT_NE(board, nullptr);
  Json::Value refusal;
  refusal["RESULT"]["state"] = 3;
  refusal["RESULT"]["err_msg"] = "Not now";
  // The prepared reply replaces the server's own answer, so the leave is refused although the
  // server might have allowed it.
  server_.setReply("/guildRetire", refusal);
  server_.clearReceived();
  tap(board->getButton(Info::Button_Leave));
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(answered("/guildInfo"));
  EXPECT_EQ(requestPaths(), (std::vector<std::string>{"/guildRetire", "/guildInfo"}));
  // The refresh asks with g_id 0 although the player is still in the guild; the check at the end
  // shows that the local guild id nevertheless ends up as the sample guild.
  EXPECT_EQ(bodiesOf("/guildInfo").at(0)["g_id"], 0);
  EXPECT_EQ(currentLayer(), guild());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_id, kSampleGuild);
}

TEST_F(GuildInfoTest, ARefusedDisbandShowsTheServersWords) {
  // The default login must be a guild master here, since a plain member's board has no disband
  // button.
  Info* board = openInfo();
  ASSERT_NE(board, nullptr);
  tap(board->getButton(Info::Button_Disband));
  EXPECT_NE(popupTexts().find("[T296]"), std::string::npos);
  tapPopupButton(kPopupTagYes);
  // No reply is prepared: the refusal comes from the server itself because the sample guild has
  // other members. Unlike a refused notice, its words are shown as they came.
  ASSERT_TRUE(answered("/guildClose"));
  EXPECT_EQ(currentLayer(), guild()) << "the board closes whatever the answer";
  EXPECT_EQ(popupTexts(), "[The guild still has other members]");
  tapPopupButton(kPopupTagOk);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_id, kSampleGuild);
}

}  // namespace
}  // namespace guildtest
