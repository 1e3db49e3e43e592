// The hub's social replies and its chat ticker, as a player meets them: the friend and
// mailbox buttons open their boards on a successful reply only, the received requests
// open the friends board on its requests, a reply while a board is open is the
// board's, and a tap on the ticker's announcement shows the monster's summary.
#include <gtest/gtest.h>
#include <json/value.h>

#include "HubTest.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/MonData.h"
#include "engine/net/HttpClient.h"
#include "framework/MultiColorLabel2.h"
#include "modes/FriendPopup.h"
#include "modes/MailPopup.h"
#include "network/NetworkManager.h"
#include "network/ReceivedData.h"
#include "network/RequestPath.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

class HubSocialTest : public HubTest {
 protected:
  bool waitForWindow() {
    return pumpUntil([this] { return hub_->getCurrentLayer() != nullptr; });
  }
  void closeWindow() {
    hub_->getCurrentLayer()->close();
    runFor(0.3);
  }
};

TEST_F(HubSocialTest, TheFriendAndMailButtonsOpenTheirBoardsOnASuccessfulReply) {
  enterHub();
  tap(icon(Hub::Button_Friend));
  ASSERT_TRUE(waitForWindow());
  auto* friends = dynamic_cast<FriendPopup*>(hub_->getCurrentLayer());
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->getTab(), FriendPopup::Tab_Friends);
  EXPECT_EQ(friends->getList().rowCount(), 1);

  // While the board is open the reply is the board's: the hub opens nothing more.
  NetworkManager::sharedDirector()->Send_Data(Request_MsgBoxList, 0,
                                              Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([this] {
    return countOf("/msgBoxList") > 0 && engine::HttpClient::getInstance()->pendingCount() == 0;
  }));
  runFor(0.3);
  EXPECT_EQ(hub_->getCurrentLayer(), friends);
  closeWindow();

  tap(icon(Hub::Button_Mailbox));
  ASSERT_TRUE(waitForWindow());
  auto* mail = dynamic_cast<MailPopup*>(hub_->getCurrentLayer());
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->getList().rowCount(), 2);
  closeWindow();

  // The received requests open the board on its requests.
  NetworkManager::sharedDirector()->Send_Data(Request_FriendRequestRecv, 0,
                                              Json::Value(Json::objectValue));
  ASSERT_TRUE(waitForWindow());
  friends = dynamic_cast<FriendPopup*>(hub_->getCurrentLayer());
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->getTab(), FriendPopup::Tab_Requests);
  closeWindow();
}

TEST_F(HubSocialTest, ARefusedReplyOpensNoBoard) {
  enterHub();
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "refused";
  for (const char* path : {"/friendList", "/msgBoxList"}) server_.setReply(path, refused);
  for (int button : {Hub::Button_Friend, Hub::Button_Mailbox}) {
    SCOPED_TRACE(button);
    tap(icon(button));
    ASSERT_TRUE(waitForReply(button == Hub::Button_Friend ? "/friendList" : "/msgBoxList"));
    runFor(0.3);
    EXPECT_EQ(hub_->getCurrentLayer(), nullptr);
  }
}

TEST_F(HubSocialTest, ATapOnTheTickersAnnouncementShowsTheMonstersSummary) {
  enterHub();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // Nothing shown yet: a tap where the ticker stands opens nothing.
  tap(hub_->getChattingLabel());
  runFor(0.1);
  EXPECT_FALSE(summary->isRunning());

  ReceivedData drawn;
  drawn.ptype = "data";
  drawn.stype = "gacha";
  drawn.nick = "Lucky";
  drawn.mon_id = 103;
  hub_->callback_network_websocket(drawn);
  runFor(0.1);
  tap(hub_->getChattingLabel());
  runFor(0.1);
  ASSERT_TRUE(summary->isRunning());
  ASSERT_NE(summary->getRow(), nullptr);
  EXPECT_EQ(summary->getRow()->mon_id, 103);
  EXPECT_EQ(hub_->getCurrentLayer(), summary);
  summary->close();
  runFor(0.1);
}

}  // namespace
}  // namespace hubtest
