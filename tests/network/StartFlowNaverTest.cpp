// The Naver title against the local game server and its own content delivery: the
// login button, the linked-account check of the Naver id, the version request, and
// the hand-over to the normal title, which carries the start on to the hub.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "TitleFlowTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Menu.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "network/Scene_Title.h"
#include "network/Scene_TitleNaverLogin.h"
#include "network/ServerAddress.h"
#include "support/PackagedAssets.h"

namespace {

class StartFlowNaverTest : public networktest::TitleFlowTest {
 protected:
  void SetUp() override {
    // The base class goes first, because the override below needs the address of its server.
    TitleFlowTest::SetUp();
    // The clears of a loaded or refused linked game forget the announced address.
    ServerAddress::setBuiltInOverride(server_.address());
    ASSERT_TRUE(serveOwnContent());
    // The sample reply is kept apart from the tutorial field, and both tests that end in the hub
    // log in with it.
    Json::Value login = server_.sampleReply("/login");
    login["USR"]["tutorial"] = "0";
    server_.setReply("/login", login);
  }
  void TearDown() override {
    // The override is static and would otherwise reach into later tests with the address of a
    // server that is gone.
    ServerAddress::setBuiltInOverride("");
    TitleFlowTest::TearDown();
  }

  Scene_TitleNaverLogin* startNaverTitle() {
    // The tests wait on currentSceneId, so it is set to the title first. A value left from before
    // could satisfy the wait at once.
    GameData::sharedDirector()->currentSceneId = SceneId_Title;
    auto* title = Scene_TitleNaverLogin::scene();
    engine::Director::getInstance()->replaceScene(title);
    engine::runFrames(2);
    return title;
  }
  static engine::StandInActivity* activity() { return engine::StandInActivity::getInstance(); }
  static void storeAccount(int account) {
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_AccountID), account);
  }
  // Runs frames until the scene id matches. The result is false when pumpUntil gives up, so
  // callers assert on it.
  static bool reached(int sceneId) {
    return pumpUntil([&] { return GameData::sharedDirector()->currentSceneId == sceneId; });
  }
  static bool popupOpen(PopupType kind) {
    return pumpUntil([&] {
      // There may be no popup yet while frames run, hence the null check before its kind is read.
      CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
      return popup && popup->getKind() == kind;
    });
  }
  std::vector<std::string> requestPaths() const {
    std::vector<std::string> paths;
    for (const auto& received : server_.received()) paths.push_back(received.path);
    return paths;
  }
  int requestCount(const std::string& path) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& received : server_.received()) count += received.path == path;
    return count;
  }

  test::PackagedAssets assets_;
};

// Compared as an exact sequence, so an additional, missing or reordered request fails the tests.
const std::vector<std::string> kNormalStart = {"/version", "/login", "/friendList", "/buyShopInfo"};

// Takes both lists by value, so kNormalStart stays unchanged. after({"/version"}, kNormalStart)
// starts with "/version" twice: the Naver title asks once and the normal title asks again.
std::vector<std::string> after(std::vector<std::string> first, std::vector<std::string> rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The player taps the button, logs in with Naver, and loads the game linked to it.
TEST_F(StartFlowNaverTest, ALoginThatFindsALinkedGameLoadsItAndReachesTheHub) {
  Scene_TitleNaverLogin* title = startNaverTitle();
  ASSERT_TRUE(title->getLoginMenu()->isVisible());
  EXPECT_TRUE(server_.received().empty()) << "nothing is asked before the login";

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The tap goes through the touch dispatcher, so it also proves that the button lies at this
  // point and takes touches. Moving the button means moving the tap.
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(win.width / 2, 60));
  EXPECT_EQ(activity()->callsOf("callNaverLogin").size(), 1u);
  engine::runFor(1.0);
  EXPECT_TRUE(server_.received().empty()) << "polling while the login is open";
  // The answer is set only now, which plays the moment the player finishes the login. Before it
  // the title has no account to ask about.
  activity()->setStringAnswer("getNaverAccount", "naver-player");

  ASSERT_TRUE(popupOpen(PopupType_PlatformDataLoad));
  ASSERT_EQ(requestPaths(), std::vector<std::string>{"/account_check"});
  // The id travels URL-encoded, so it is decoded before the comparison.
  EXPECT_EQ(GameUtil::urlDecode(server_.received()[0].data["naver_account"].asString()),
            "naver-player");
  // Button 0 accepts the linked game and button 1 refuses it. The callback is called directly,
  // without a touch on the popup.
  title->callback_PopupButton(PopupType_PlatformDataLoad, 0);
  // The account number and password are stored as soon as the game is accepted, before the restart
  // popup is answered, so the restarted title can log in with them.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                GameData::getDataKey(UserDefaultKey_AccountID), 0),
            10001);
  EXPECT_EQ(GameData::getAccountPassword(), "local-sample-pwd");
  ASSERT_TRUE(popupOpen(PopupType_PlatformDataLoadGameRestart));
  title->callback_PopupButton(PopupType_PlatformDataLoadGameRestart, 0);

  ASSERT_TRUE(reached(SceneId_Hub));
  // Six requests in all: the account check, this title's version, then the four of the normal
  // title.
  EXPECT_EQ(requestPaths(), after({"/account_check", "/version"}, kNormalStart));
  EXPECT_FALSE(GameData::sharedDirector()->refusedLinkFlag);
}

TEST_F(StartFlowNaverTest, AStoredAccountSkipsTheButtonAndGoesOnAsTheNormalTitle) {
  storeAccount(1001);
  GameData::setAccountPassword("returning-secret");
  Scene_TitleNaverLogin* title = startNaverTitle();
  EXPECT_FALSE(title->getLoginMenu()->isVisible());
  // The title does not ask at once when an account is stored: 0.4 seconds must pass without a
  // request. A shorter delay in the title would break this check.
  engine::runFor(0.4);
  EXPECT_TRUE(server_.received().empty());
  ASSERT_TRUE(reached(SceneId_Hub));
  EXPECT_EQ(requestPaths(), after({"/version"}, kNormalStart));
  EXPECT_EQ(activity()->callsOf("callNaverLogin").size(), 0u);
}

// Refusing the linked game signs the platform out and starts a new one, which the
// normal title takes into the tutorial.
TEST_F(StartFlowNaverTest, RefusingTheLinkedGameStartsANewOne) {
  // Set before the title starts, so the account is found without a tap on the button.
  activity()->setStringAnswer("getNaverAccount", "naver-player");
  Scene_TitleNaverLogin* title = startNaverTitle();
  ASSERT_TRUE(popupOpen(PopupType_PlatformDataLoad));
  title->callback_PopupButton(PopupType_PlatformDataLoad, 1);
  EXPECT_TRUE(GameData::sharedDirector()->refusedLinkFlag);
  EXPECT_EQ(activity()->callsOf("signOut").size(), 1u);
  ASSERT_TRUE(reached(SceneId_TutorialHub));
  // There is no "/login" here: after the refusal both titles ask for the version and the tutorial
  // begins.
  EXPECT_EQ(requestPaths(), (std::vector<std::string>{"/account_check", "/version", "/version"}));
  EXPECT_TRUE(GameData::sharedDirector()->refusedLinkFlag) << "kept for the tutorial";
}

TEST_F(StartFlowNaverTest, TwoLoginAnswersAskForTheVersionOnce) {
  // A blocked version keeps the normal title at its maintenance popup.
  Json::Value version = server_.sampleReply("/version");
  version["RESULT"]["state"] = 9;
  server_.setReply("/version", version);
  Scene_TitleNaverLogin* title = startNaverTitle();
  // Two answers in a row, with no frame between them, stand for a timer and a callback that both
  // report the login.
  title->callback_account();
  title->callback_account();
  EXPECT_FALSE(title->getLoginMenu()->isVisible());
  ASSERT_TRUE(pumpUntil([] {
    auto* normal = dynamic_cast<Scene_Title*>(engine::Director::getInstance()->getRunningScene());
    return normal && normal->getServerFixPopup();
  }));
  // A second request may come late, so frames run on for two seconds before the count is taken.
  engine::runFor(2.0);
  EXPECT_EQ(requestCount("/version"), 2) << "one of this title, one of the normal title";
}

}  // namespace
