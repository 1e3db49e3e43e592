// Every way the transport can fail ends on the network-error path: nothing of the
// reply is stored, the screen gets no reply callback, the busy indicator and the top
// bar's lock are released, and nothing crashes.
#include <chrono>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/NetworkModule.h"
#include "network/RequestPath.h"

namespace networktest {
namespace {

class TransportFaultTest : public NetworkTest {};

TEST_F(TransportFaultTest, EachServerFaultGivesTheNetworkErrorPathWithNothingStored) {
  NetworkModule::setTimeouts(1, 1);
  server_.setTimeoutDelay(std::chrono::seconds(5));
  struct Case {
    const char* name;
    GameServer::Fault fault;
  };
  const Case cases[] = {
      {"status 500", GameServer::Fault::ServerError},
      {"time-out", GameServer::Fault::Timeout},
      {"truncated body", GameServer::Fault::TruncatedBody},
      {"HTML page", GameServer::Fault::HtmlPage},
  };
  GameData* data = GameData::sharedDirector();
  data->dailyRewards.clear();  // a reload keeps it, so an earlier test may have left one
  int errors = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sample reply of "/dailyRoutine" carries a player record and the daily reward.
    server_.failNext(c.fault);
    NetworkManager::sharedDirector()->Send_Data(Request_DailyRoutine, 0, Json::Value());
    EXPECT_EQ(DataLoadingIndicate::getInstance()->getCount(), 1);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
    ASSERT_TRUE(waitForOutcome(0, errors));
    EXPECT_EQ(scene_->networkErrors, ++errors);
    EXPECT_TRUE(scene_->callbacks.empty());
    EXPECT_EQ(data->userInfo.gold, 0);
    EXPECT_TRUE(data->dailyRewards.empty());
    EXPECT_EQ(DataLoadingIndicate::getInstance()->getCount(), 0);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  }

  // Once the server answers again, so does the game.
  ASSERT_TRUE(sendAndWait(Request_DailyRoutine));
  ASSERT_EQ(scene_->callbacks.size(), 1u);
  EXPECT_EQ(scene_->callbacks[0].requestId, Request_DailyRoutine);
  EXPECT_GT(data->userInfo.gold, 0);
  EXPECT_EQ(data->dailyRewards.size(), 7u);
}

// As a reply stalled 40 s under the 20 s and 30 s limits: the stall outlasts the read
// time-out but not both limits together, and still ends on the network-error path.
TEST_F(TransportFaultTest, AReplyStalledPastTheReadTimeOutGivesTheNetworkErrorPath) {
  NetworkModule::setTimeouts(4, 1);
  server_.setTimeoutDelay(std::chrono::seconds(3));
  server_.failNext(GameServer::Fault::Timeout);
  ASSERT_TRUE(sendAndWait(Request_DailyRoutine));
  EXPECT_EQ(scene_->networkErrors, 1);
  EXPECT_TRUE(scene_->callbacks.empty());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, 0);
}

TEST_F(TransportFaultTest, AServerThatIsGoneGivesTheNetworkErrorPath) {
  const std::string address = server_.address();
  server_.stop();
  GameData::sharedDirector()->versionInfo.request_addr = address;
  ASSERT_TRUE(sendAndWait(Request_DailyRoutine));
  EXPECT_EQ(scene_->networkErrors, 1);
  EXPECT_TRUE(scene_->callbacks.empty());
}

TEST_F(TransportFaultTest, APendingBattleRequestSurvivesAFailureForTheRetryPopup) {
  server_.failNext(GameServer::Fault::ServerError);
  ASSERT_TRUE(sendAndWait(Request_TowerEnt));
  EXPECT_EQ(scene_->networkErrors, 1);
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), Request_TowerEnt);
}

TEST_F(TransportFaultTest, TheFailurePopupFitsTheRequestAndItsRetryButtonSendsItAgain) {
  scene_->openPopups = true;
  PopupManager* popups = PopupManager::sharedDirector();

  // A plain request can only go back to the title (once the first version reply has
  // cleared the never-set pending battle request).
  ASSERT_TRUE(sendAndWait(Request_Version));
  server_.failNext(GameServer::Fault::ServerError);
  ASSERT_TRUE(sendAndWait(Request_DailyRoutine));
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_NetworkErrorToTitle);
  popups->clearAllPopup();

  // A battle request offers the retry; its button sends the same request again.
  Json::Value parameters;
  parameters["floor"] = 4;
  server_.failNext(GameServer::Fault::Timeout);
  NetworkModule::setTimeouts(1, 1);
  server_.setTimeoutDelay(std::chrono::seconds(5));
  ASSERT_TRUE(sendAndWait(Request_TowerClear, parameters));
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_NetworkErrorRetry);
  const size_t callbacks = scene_->callbacks.size();
  scene_->callback_PopupButton(PopupType_NetworkErrorRetry, 0);
  ASSERT_TRUE(waitForOutcome(callbacks, scene_->networkErrors));
  ASSERT_EQ(scene_->callbacks.size(), 2u);
  EXPECT_EQ(scene_->callbacks[1].requestId, Request_TowerClear);

  const auto received = server_.received();
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[3].path, "/towerClear");
  EXPECT_EQ(received[3].data["floor"], 4);
  EXPECT_EQ(received[3].data["retry_yn"], 1);
}

}  // namespace
}  // namespace networktest
