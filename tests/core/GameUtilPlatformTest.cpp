#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonScene.h"
#include "support/TestEnvironment.h"

namespace {

using Call = engine::StandInActivity::Call;

class GameUtilPlatformTest : public ::testing::Test {
 protected:
  static engine::StandInActivity* activity() { return engine::StandInActivity::getInstance(); }

  test::TestEnvironment env_;
};

// Counts the login answers that reach the running scene, so a test can tell a delivered answer
// from an ignored one.
class AccountScene : public CommonScene {
 public:
  // Follows the engine's pattern of construction, init() and autorelease(), so the caller gets a
  // pointer it must not delete.
  static AccountScene* create() {
    auto* scene = new AccountScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  void callback_account() override { ++answers; }
  bool keyBackClicked() override { return false; }
  int answers = 0;
};

TEST_F(GameUtilPlatformTest, EveryCallPassesItsWholeArgumentList) {
  GameUtil::androidCallFunc("alert", {"", "second", ""});
  activity()->setIntAnswer("unityAdsCanShow", 1);
  EXPECT_EQ(GameUtil::androidCallIntFunc("unityAdsCanShow"), 1);
  // No answer was prepared for this method, so the result is 0, but the call is recorded all the
  // same.
  EXPECT_EQ(GameUtil::androidCallIntFunc("installPgmCheck", {"com.partner.app"}), 0);
  EXPECT_EQ(GameUtil::androidCallStringFunc("getFacebookID"), "");
  GameUtil::androidCallFuncParamInt("startNaverInapp", 3);

  const auto& calls = activity()->calls();
  // Preparing an answer is not recorded, so the indexes follow the five calls: "alert" is 0,
  // "installPgmCheck" is 2 and "startNaverInapp" is 4. The last one has a kind of its own, and its
  // integer 3 is recorded as the text "3".
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"", "second", ""}));
  EXPECT_EQ(calls[2].args, std::vector<std::string>{"com.partner.app"});
  EXPECT_EQ(calls[4].kind, engine::StandInActivity::CallKind::VoidWithInt);
  EXPECT_EQ(calls[4].args, std::vector<std::string>{"3"});
}

TEST_F(GameUtilPlatformTest, TutorialStepsAreReportedOncePerInstallation) {
  // The level is sent along as the second argument of each report, which is why "12" appears in
  // both.
  GameData::sharedDirector()->userInfo.lv = 12;
  // Of these six calls two lead to a report. Steps 0, 16 and -1 report nothing, the first 3 is
  // reported and leaves a mark that stops the second, and 15 is reported as the end under its own
  // mark.
  for (int step : {0, 3, 3, 16, -1, 15}) GameUtil::trackTutorial(step);
  auto reports = activity()->callsOf("trackTutorial");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].args, (std::vector<std::string>{"eTutorialStep_Battle1", "12"}));
  EXPECT_EQ(reports[1].args, (std::vector<std::string>{"eTutorialStep_End", "12"}));
  auto* store = engine::UserDefault::getInstance();
  store->reload();  // the marks were flushed
  EXPECT_EQ(store->getIntegerForKey("complete_track_tutorial_3", 0), 1);
  EXPECT_EQ(store->getIntegerForKey("tutorialEnd", 0), 1);
}

TEST_F(GameUtilPlatformTest, LocalPushOnlyWhenAllowed) {
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_PushAlarm), 0);
  GameUtil::makeLocalPush();
  EXPECT_TRUE(activity()->calls().empty());

  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_PushAlarm), 1);
  GameUtil::makeLocalPush();
  // The message has to be set before the notification is made; in the reverse order it would be
  // scheduled without its new text.
  ASSERT_EQ(activity()->calls().size(), 2u);
  EXPECT_EQ(activity()->calls()[0].method, "setLocalPushMessage");
  EXPECT_EQ(activity()->calls()[0].args.size(), 1u);
  EXPECT_EQ(activity()->calls()[1].method, "makeLocalPush");
}

TEST_F(GameUtilPlatformTest, OnlyAnAwaitedLoginAnswerReachesTheScene) {
  auto* scene = AccountScene::create();
  engine::Director::getInstance()->runWithScene(scene);
  // The flag says that an answer is awaited. The first callback uses it up, so the second finds
  // nobody waiting and the scene counts one answer, not two.
  GameUtil::callLoginPlatform = true;  // as at launch

  GameUtil::callbackPlatformAccount();
  GameUtil::callbackPlatformAccount();
  EXPECT_EQ(scene->answers, 1);
}

TEST_F(GameUtilPlatformTest, PlatformAccountClearsAStoredRefusal) {
  auto* store = engine::UserDefault::getInstance();
  const std::string key = GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject);
  store->setIntegerForKey(key, 1);
  EXPECT_EQ(GameUtil::getPlatformAccount(), "");
  // Asking alone does not lift the refusal; the mark stays at 1 until the platform returns an
  // actual ID.
  EXPECT_EQ(store->getIntegerForKey(key, 0), 1);

  activity()->setStringAnswer("getGPGSID", "player-1");
  EXPECT_EQ(GameUtil::getPlatformAccount(), "player-1");
  store->reload();
  EXPECT_EQ(store->getIntegerForKey(key, 0), 0);
}

TEST_F(GameUtilPlatformTest, APurchaseNoScreenCanTakeIsKept) {
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_2", "receipt-2");
  ASSERT_TRUE(GameUtil::hasPendingPurchase());
  // Taking the purchase also removes it from the pending state, so the same receipt cannot be
  // handed out twice.
  GameUtil::PendingPurchase purchase = GameUtil::takePendingPurchase();
  EXPECT_EQ(purchase.productId, "com.zund.trovask.global.gem_2");
  EXPECT_EQ(purchase.receipt, "receipt-2");
  EXPECT_FALSE(GameUtil::hasPendingPurchase());
}

// The screen that reports purchases takes each one while it is set, and one kept from
// before once it is set; after it is cleared purchases are kept again.
TEST_F(GameUtilPlatformTest, APurchaseTakerGetsPurchasesWhileItIsSet) {
  std::vector<std::string> taken;
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_1", "receipt-1");
  // The taker holds a reference to the local vector, so it must be unset before this test ends;
  // the setPurchaseTaker(nullptr) below does that.
  GameUtil::setPurchaseTaker([&taken](const GameUtil::PendingPurchase& purchase) {
    taken.push_back(purchase.productId + " " + purchase.receipt);
  });
  // The purchase kept from before is handed over by this call, while the second one reaches the
  // taker straight from the callback. That gives the order receipt-1, receipt-2 with nothing left
  // pending.
  EXPECT_TRUE(GameUtil::deliverPendingPurchase());
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_2", "receipt-2");
  EXPECT_EQ(taken, (std::vector<std::string>{"com.zund.trovask.global.gem_1 receipt-1",
                                             "com.zund.trovask.global.gem_2 receipt-2"}));
  EXPECT_FALSE(GameUtil::hasPendingPurchase());

  GameUtil::setPurchaseTaker(nullptr);
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_3", "receipt-3");
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(GameUtil::hasPendingPurchase());
  // With no taker set there is nobody to deliver to, so the call reports false even though a
  // purchase is waiting.
  EXPECT_FALSE(GameUtil::deliverPendingPurchase());
}

}  // namespace
