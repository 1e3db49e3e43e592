// The platform services the start flow and the screens call into the activity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "engine/director/Director.h"
#include "engine/platform/StandInActivity.h"
#include "support/TestEnvironment.h"

namespace {

// The activity is a singleton that records calls, and the tests count them from the start, so each
// relies on an empty record when it begins.
class PlatformServicesTest : public ::testing::Test {
 protected:
  static engine::StandInActivity* activity() { return engine::StandInActivity::getInstance(); }

  test::TestEnvironment env_;
};

TEST_F(PlatformServicesTest, StorePricesAreBuiltInForKoreanAndAskedOtherwise) {
  setLanguage(Language_Korean);
  // With Korean set, the prices come from a built-in table, so the activity must have recorded no
  // call.
  EXPECT_EQ(GameUtil::getInappPrice(7), "22,000원");
  EXPECT_EQ(GameUtil::getInappPrice(0), "3,300원");
  EXPECT_TRUE(activity()->calls().empty());

  setLanguage(Language_English);
  activity()->setStringAnswer("getInappPrice", "$4.99");
  EXPECT_EQ(GameUtil::getInappPrice(10), "$4.99");
  ASSERT_EQ(activity()->callsOf("getInappPrice").size(), 1u);
  // Index 10 is the starter pack, and its product id is the single argument. It is the last entry:
  // 11 already gives an empty price.
  EXPECT_EQ(activity()->callsOf("getInappPrice")[0].args,
            std::vector<std::string>{"com.zund.trovask.global.starter_pack"});
  // Indices outside the table ask nothing.
  EXPECT_EQ(GameUtil::getInappPrice(11), "");
  EXPECT_EQ(GameUtil::getInAppProductId(-1), "");
}

TEST_F(PlatformServicesTest, BuyingSendsTheProductAndTheAccountNumber) {
  GameData::sharedDirector()->userInfo.account = 42017;
  // Indices start at 0 and the gem ids at 1, so index 3 buys "gem_4".
  GameUtil::buyInapp(3);
  // Index 12 lies outside the table and sends nothing, which is why one purchase is expected and
  // not two.
  GameUtil::buyInapp(12);
  auto buys = activity()->callsOf("buyInApp");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].args, (std::vector<std::string>{"com.zund.trovask.global.gem_4", "42017"}));
}

TEST_F(PlatformServicesTest, OnlyWebAddressesAreOpened) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://example.com/notice", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"javascript:alert(1)", false},
      {"file:///data/data/app/secret", false},
      {"intent://scan#Intent;end", false},
      {"market://details?id=x", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    // The record is cleared for each address, so the counts of 0 or 1 belong to that address
    // alone.
    activity()->clearCalls();
    GameUtil::openURL(c.address);
    GameUtil::openWebView(c.address);
    EXPECT_EQ(activity()->callsOf("openUrl").size(), c.opened ? 1u : 0u)
        << (c.address ? c.address : "null");
    EXPECT_EQ(activity()->callsOf("openWebView").size(), c.opened ? 1u : 0u);
  }
}

TEST_F(PlatformServicesTest, GemSpendingIsReportedForKnownKindsAndAlwaysForgotten) {
  GameData* game = GameData::sharedDirector();
  game->userInfo.lv = 7;
  for (int kind : {0, 15, -1, 5}) {
    // Set to a nonzero value on each pass, so the 0 afterwards proves a reset even for kinds that
    // are not reported.
    game->lastGemSpendKind = 9;
    GameUtil::trackUseGem(kind);
    EXPECT_EQ(game->lastGemSpendKind, 0);
  }
  auto reports = activity()->callsOf("trackGem");
  // Four kinds are tried and one of them leads to a report, which carries the kind's name and the
  // level as "Lv_7".
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].args, (std::vector<std::string>{"eUseGemType_RunePack", "Lv_7"}));
}

TEST_F(PlatformServicesTest, LoginsMarkTheAnswerAsAwaited) {
  GameUtil::callLoginPlatform = false;
  GameUtil::callPlatformLogin();
  EXPECT_TRUE(GameUtil::callLoginPlatform);
  // The flag is static and still true from the first login. Without this reset the second check
  // would pass even if callNaverLogin never set it.
  GameUtil::callLoginPlatform = false;
  GameUtil::callNaverLogin();
  EXPECT_TRUE(GameUtil::callLoginPlatform);
  ASSERT_EQ(activity()->calls().size(), 2u);
  EXPECT_EQ(activity()->calls()[0].method, "signIn");
  EXPECT_EQ(activity()->calls()[1].method, "callNaverLogin");
}

TEST_F(PlatformServicesTest, AdsAndPartnerAppsAnswerThroughTheActivity) {
  // With no answer set, the activity's default reads as "cannot show".
  EXPECT_FALSE(GameUtil::canShowUnityAds());
  activity()->setIntAnswer("unityAdsCanShow", 1);
  activity()->setIntAnswer("installPgmCheck", 1);
  activity()->setIntAnswer("getTimeOffset", -32400);
  EXPECT_TRUE(GameUtil::canShowUnityAds());
  EXPECT_TRUE(GameUtil::installPgmCheck("com.partner.app"));
  EXPECT_EQ(GameUtil::getTimeOffset(), -32400);
  EXPECT_EQ(activity()->callsOf("installPgmCheck")[0].args,
            std::vector<std::string>{"com.partner.app"});
}

TEST_F(PlatformServicesTest, PackagesAreSuggestedWhenAnyOfferIsOpen) {
  UserInfo& user = GameData::sharedDirector()->userInfo;
  // With 3 in all four fields no offer is open. A 0 in pkg_week alone is enough to turn the
  // suggestion on.
  user.pkg_starter = user.pkg_day = user.pkg_week = user.pkg_month = 3;
  EXPECT_FALSE(GameUtil::isSuggestEnable());
  user.pkg_week = 0;
  EXPECT_TRUE(GameUtil::isSuggestEnable());
}

// No screen can take it: the purchase is kept, never dropped.
TEST_F(PlatformServicesTest, APurchaseWithoutATakerIsKept) {
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_1", "receipt-1");
  ASSERT_TRUE(GameUtil::hasPendingPurchase());
  // A failed delivery must leave the purchase in place: taking it afterwards still gives both the
  // product id and the receipt.
  EXPECT_FALSE(GameUtil::deliverPendingPurchase());
  GameUtil::PendingPurchase kept = GameUtil::takePendingPurchase();
  EXPECT_EQ(kept.productId, "com.zund.trovask.global.gem_1");
  EXPECT_EQ(kept.receipt, "receipt-1");
}

}  // namespace
