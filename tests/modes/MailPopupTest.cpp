// The mailbox driven as a player against the local game server, which keeps the
// mails over the run: one mail received into the player record, the rest at once,
// the lifetimes and what a mail without a reward shows.
#include <json/value.h>

#include <string>

#include "ModesTest.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/ScrollLayer.h"
#include "modes/MailPopup.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace modestest {
namespace {

constexpr int kBoardZ = 11;

class MailTest : public ModesTest {
 protected:
  // The list request is answered before the board is created. A failed assertion here returns only
  // from this helper, so the calling test goes on after it.
  void openBoard() {
    NetworkManager::sharedDirector()->Send_Data(Request_MsgBoxList, 0,
                                                Json::Value(Json::objectValue));
    ASSERT_TRUE(waitForReply());
    board_ = MailPopup::create();
    ASSERT_NE(board_.get(), nullptr);
    board_->activity(kBoardZ);
    engine::runFor(0.3, kFrame);
  }
  // Rows are children of the scrolling content layer, tagged with their index from 0; an index
  // without a row gives null.
  engine::Node* row(int index) const {
    return board_->getList().view()->getContentLayer()->getChildByTag(index);
  }
  // Looks at direct children only and compares whole texts, so "10" does not match a label reading
  // "110".
  static bool showsText(const engine::Node* node, const std::string& text) {
    for (const engine::Node* child : node->getChildren()) {
      auto* shown = dynamic_cast<const engine::Label*>(child);
      if (shown && shown->getString() == text) return true;
    }
    return false;
  }

  engine::RefPtr<MailPopup> board_;
};

TEST_F(MailTest, AMailsRewardIsReceivedIntoThePlayerRecordThenTheRestAtOnce) {
  GameData* data = GameData::sharedDirector();
  // Later checks are relative to this count, so they hold whatever number of gems the sample
  // player starts with.
  const int gems = data->userInfo.getGem();
  openBoard();
  ASSERT_EQ(board_->getList().rowCount(), 2);
  ASSERT_NE(row(0)->getChildByTag(MailPopup::Tag_Receive), nullptr);
  EXPECT_TRUE(showsText(row(0), "10")) << "the gift's amount";
  EXPECT_FALSE(showsText(row(1), "0")) << "a mail without an amount shows no number";
  EXPECT_TRUE(board_->getReceiveAllButton()->isEnabled());

  // The first tap puts the request out. The second falls before any reply, and the count of one
  // below shows that it sent nothing.
  tapCentreOf(row(0)->getChildByTag(MailPopup::Tag_Receive));
  EXPECT_TRUE(board_->isRequestOut());
  tapCentreOf(row(0)->getChildByTag(MailPopup::Tag_Receive));
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/msgBoxRead").size(), 1u) << "one request at a time";
  EXPECT_EQ(received("/msgBoxRead")[0]["seq"], 91);
  EXPECT_EQ(data->userInfo.getGem(), gems + 10);
  EXPECT_EQ(data->mailReward.reward_value, 10);
  EXPECT_EQ(row(0)->getChildByTag(MailPopup::Tag_Receive), nullptr);
  // The other mail is still waiting, which is also why the button for receiving all stays enabled.
  EXPECT_NE(row(1)->getChildByTag(MailPopup::Tag_Receive), nullptr);
  EXPECT_TRUE(board_->getReceiveAllButton()->isEnabled());

  // Received once: asking for it again is refused and changes nothing.
  Json::Value again(Json::objectValue);
  again["seq"] = 91;
  // Sent directly because the row no longer has a button to tap. The refusal shows as a result
  // other than 0, and the gems stay at 10 above the start.
  NetworkManager::sharedDirector()->Send_Data(Request_MsgBoxRead, 0, again);
  ASSERT_TRUE(waitForReply());
  EXPECT_NE(NetworkManager::sharedDirector()->lastNetworkResult, 0);
  EXPECT_EQ(data->userInfo.getGem(), gems + 10);

  tapCentreOf(board_->getReceiveAllButton());
  ASSERT_TRUE(waitForReply());
  EXPECT_EQ(received("/msgBoxReadAll").size(), 1u);
  EXPECT_EQ(row(1)->getChildByTag(MailPopup::Tag_Receive), nullptr);
  EXPECT_FALSE(board_->getReceiveAllButton()->isEnabled());
  // The second mail carries no amount, so receiving it leaves the total where the first one put
  // it.
  EXPECT_EQ(data->userInfo.getGem(), gems + 10);

  // The server remembers: the mails fetched again are all received.
  NetworkManager::sharedDirector()->Send_Data(Request_MsgBoxList, 0,
                                              Json::Value(Json::objectValue));
  ASSERT_TRUE(waitForReply());
  for (const MailListInfo& mail : data->mailList) EXPECT_EQ(mail.accept_yn, 1) << mail.seq;
}

TEST_F(MailTest, TheLifetimeShowsHoursBelowADayAndDaysFromThen) {
  // Both units round down: 3599 s is 0 hours and 86399 s is 23. From 86400 s on whole days are
  // shown, so 604800 / 86400 gives 7. T53 follows hours, T52 days.
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{0, "T74 0T53"},      {3599, "T74 0T53"},  {3600, "T74 1T53"},
               {86399, "T74 23T53"}, {86400, "T74 1T52"}, {604800, "T74 7T52"}};
  for (const auto& c : cases) EXPECT_EQ(MailPopup::lifetimeText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace modestest
