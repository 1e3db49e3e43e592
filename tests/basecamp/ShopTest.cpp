// The shop as a player uses it: store purchases through the platform stand-in and
// "/buyInapp", purchases kept while no shop is open, refusals, and gold and capacity
// bought with gems from the local game server.
#include <gtest/gtest.h>

#include "CapsuleTest.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/Basecamp_suggest_inapp.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/PlatformEntry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "support/LogCapture.h"

namespace capsuletest {
namespace {

const char* const kGem5 = "com.zund.trovask.global.gem_5";

class ShopTest : public CapsuleTest {
 protected:
  Basecamp_Shop* shop() const { return static_cast<Basecamp_Shop*>(window_.get()); }
  static GameData* data() { return GameData::sharedDirector(); }
  static engine::StandInActivity* platform() { return engine::StandInActivity::getInstance(); }
  // The store answers every purchase with `receipt` (the empty text: a failure).
  static void storeAnswers(const std::string& receipt, bool succeed = true) {
    platform()->setReaction("buyInApp", [receipt, succeed](const std::vector<std::string>& args) {
      const std::string product = args.empty() ? std::string() : args[0];
      engine::MainThreadQueue::getInstance()->post([product, receipt, succeed] {
        if (succeed) {
          PlatformEntry::successBuyInapp(product, receipt);
        } else {
          PlatformEntry::failBuyInapp("cancelled");
        }
      });
    });
  }
  // Drags the goods to the left as a finger would, and lets the row settle.
  static void dragGoodsLeft(engine::Node* card) {
    auto* touches = engine::TouchDispatcher::getInstance();
    engine::Vec2 point = card->convertToWorldSpace(engine::Vec2(0, 0));
    touches->touchBegan(1, point);
    engine::runFrames(1, hubtest::kFrame);
    for (int step = 0; step < 10; ++step) {
      point.x -= 30;
      touches->touchMoved(1, point);
      engine::runFrames(1, hubtest::kFrame);
    }
    touches->touchEnded(1, point);
    runFor(1.0);
  }
  void tapCard(const std::string& id) {
    engine::Sprite* card = shop()->getCard(id);
    ASSERT_NE(card, nullptr) << id;
    tap(card);
  }
};

// A gem card goes to the store with its product id and the account; the store's two
// texts go to the server as they came, the gems arrive, the first-purchase mark goes
// and the shop reports the purchase; the receipt is never logged.
TEST_F(ShopTest, AGemPurchaseGoesThroughTheStoreAndTheServerCreditsIt) {
  test::LogCapture log;
  Json::Value user;
  user["inapp_bonus_gem5"] = 0;
  ASSERT_NE(openShop(Basecamp_Shop::Tab_Gem, loginWith(user)), nullptr);
  const int gems = data()->userInfo.getGem();
  storeAnswers("store-receipt-secret-1");
  engine::Sprite* card = shop()->getCard("4");
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->getChildByTag(2), nullptr);                  // first purchase not made yet
  EXPECT_EQ(shop()->getCard("6")->getChildByTag(2), nullptr);  // never on the gem pack
  EXPECT_EQ(shop()->getCard("5")->getChildByTag(2), nullptr);  // bought before
  tapCard("4");
  ASSERT_TRUE(replied("/buyInapp"));
  const auto calls = platform()->callsOf("buyInApp");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "com.zund.trovask.global.gem_5");
  EXPECT_EQ(calls[0].args[1], std::to_string(data()->userInfo.getAccount()));
  const Json::Value body = lastBody("/buyInapp");
  EXPECT_EQ(GameUtil::urlDecode(body["product_id"].asString()), "com.zund.trovask.global.gem_5");
  EXPECT_EQ(GameUtil::urlDecode(body["receipt"].asString()), "store-receipt-secret-1");
  EXPECT_EQ(data()->userInfo.getGem(), gems + 650);
  EXPECT_EQ(card->getChildByTag(2), nullptr);
  EXPECT_TRUE(popupShows("T73"));
  EXPECT_FALSE(GameUtil::hasPendingPurchase());
  EXPECT_FALSE(log.mentions("store-receipt-secret-1"));
  answerPopup(kPopupTagOk);
  EXPECT_TRUE(shop()->isTouchEnabled());
}

// The server refuses a receipt it cannot verify: its message is shown and no gems come.
// A cancelled store answer shows UI text 80 once, 0.1 s later, and leaves the shop usable.
TEST_F(ShopTest, ARefusedOrCancelledPurchaseTellsThePlayer) {
  ASSERT_NE(openShop(Basecamp_Shop::Tab_Gem), nullptr);
  const int gems = data()->userInfo.getGem();
  storeAnswers("");
  tapCard("4");
  ASSERT_TRUE(replied("/buyInapp"));
  EXPECT_TRUE(popupShows("the receipt could not be verified"));
  EXPECT_EQ(data()->userInfo.getGem(), gems);
  answerPopup(kPopupTagOk);

  storeAnswers("", false);
  tapCard("4");
  engine::runFrames(1, hubtest::kFrame);
  EXPECT_EQ(topPopup(), nullptr);
  runFor(0.15);
  EXPECT_TRUE(popupShows("T80"));
  EXPECT_EQ(PopupManager::sharedDirector()->getPopupCount(), 1u);
  answerPopup(kPopupTagOk);
  EXPECT_TRUE(shop()->isTouchEnabled());
  EXPECT_EQ(countOf("/buyInapp"), 1);
}

// A purchase answered while the hub runs without a shop is kept; the shop that opens
// next sends it once, and a second shop sends nothing more.
TEST_F(ShopTest, APurchaseAnsweredWithoutAShopIsSentOnceWhenOneOpens) {
  enterHub();
  PlatformEntry::successBuyInapp(kGem5, "kept-receipt");
  engine::runFrames(2, hubtest::kFrame);
  EXPECT_TRUE(GameUtil::hasPendingPurchase());
  EXPECT_EQ(countOf("/buyInapp"), 0);
  const int gems = data()->userInfo.getGem();

  auto* shop = Basecamp_Shop::create();
  window_ = shop;
  shop->setTag(100);
  shop->activity(0);
  ASSERT_TRUE(replied("/buyInapp"));
  EXPECT_EQ(GameUtil::urlDecode(lastBody("/buyInapp")["receipt"].asString()), "kept-receipt");
  EXPECT_EQ(data()->userInfo.getGem(), gems + 650);
  EXPECT_FALSE(GameUtil::hasPendingPurchase());
  answerPopup(kPopupTagOk);
  shop->close();
  runFor(0.2);
  auto* again = Basecamp_Shop::create();
  window_ = again;
  again->activity(0);
  runFor(0.5);
  EXPECT_EQ(countOf("/buyInapp"), 1);
}

// A send that fails in transport keeps the purchase: leaving the shop hands it back to
// the platform services, and the next shop sends it again until the server answers.
TEST_F(ShopTest, APurchaseWhoseSendFailedIsSentAgain) {
  ASSERT_NE(openShop(Basecamp_Shop::Tab_Gem), nullptr);
  const int gems = data()->userInfo.getGem();
  server_.failNext(GameServer::Fault::ServerError);
  storeAnswers("retried-receipt");
  tapCard("4");
  pumpUntil([this] { return countOf("/buyInapp") == 1 && topPopup() != nullptr; });
  shop()->close();
  runFor(0.2);
  EXPECT_TRUE(GameUtil::hasPendingPurchase());
  PopupManager::sharedDirector()->clearAllPopup();

  auto* next = Basecamp_Shop::create();
  window_ = next;
  next->activity(0);
  ASSERT_TRUE(replied("/buyInapp", 2));
  EXPECT_EQ(GameUtil::urlDecode(lastBody("/buyInapp")["receipt"].asString()), "retried-receipt");
  EXPECT_EQ(data()->userInfo.getGem(), gems + 650);
  EXPECT_FALSE(GameUtil::hasPendingPurchase());
}

// Gold for gems: the card asks, "Yes" sends the offer's id, the server takes the gems
// and gives the gold.
TEST_F(ShopTest, GoldIsBoughtWithGems) {
  ASSERT_NE(openShop(Basecamp_Shop::Tab_Gold), nullptr);
  const int gems = data()->userInfo.getGem();
  const int gold = data()->userInfo.getGold();
  tapCard("1");
  ASSERT_TRUE(popupShows("T274"));
  answerPopup(kPopupTagYes);
  ASSERT_TRUE(replied("/buyGold"));
  EXPECT_EQ(GameUtil::urlDecode(lastBody("/buyGold")["gold_id"].asString()), "1");
  EXPECT_EQ(data()->userInfo.getGem(), gems - 10);
  EXPECT_EQ(data()->userInfo.getGold(), gold + 10000);
  EXPECT_TRUE(popupShows("T73"));
}

// Inventory capacity for gems: the card shows the next price and the level; after the
// purchase the server has raised the level and the card shows the last step; with no
// further step the card refuses with UI text 101. Gems short asks for the gem tab.
TEST_F(ShopTest, CapacityIsBoughtStepByStepUntilTheLastStep) {
  Json::Value user;
  user["inven_add_lv"] = 1;
  ASSERT_NE(openShop(Basecamp_Shop::Tab_Item, loginWith(user)), nullptr);
  engine::Sprite* card = shop()->getCard("price_inven_add");
  ASSERT_NE(card, nullptr);
  auto* price = static_cast<engine::LabelAtlas*>(card->getChildByTag(0));
  auto* level = static_cast<engine::LabelAtlas*>(card->getChildByTag(1));
  EXPECT_EQ(price->getString(), "60");
  EXPECT_EQ(level->getString(), "1/2");
  const int gems = data()->userInfo.getGem();
  const int places = data()->userInfo.getInvenCount();
  dragGoodsLeft(shop()->getCards().front());
  tapCard("price_inven_add");
  answerPopup(kPopupTagYes);
  ASSERT_TRUE(replied("/buyItem"));
  EXPECT_EQ(GameUtil::urlDecode(lastBody("/buyItem")["price_cd"].asString()), "price_inven_add");
  EXPECT_EQ(data()->userInfo.getGem(), gems - 60);
  EXPECT_EQ(data()->userInfo.getInvenCount(), places + 5);
  EXPECT_EQ(level->getString(), "2/2");
  EXPECT_EQ(price->getString(), "0");
  answerPopup(kPopupTagOk);
  tapCard("price_inven_add");
  EXPECT_TRUE(popupShows("T101"));
  answerPopup(kPopupTagOk);

  data()->userInfo.gem = 0;
  tapCard("price_friend_add");
  answerPopup(kPopupTagYes);
  ASSERT_TRUE(popupShows("T171"));
  answerPopup(kPopupTagYes);
  EXPECT_EQ(shop()->getShopType(), Basecamp_Shop::Tab_Gem);
  EXPECT_EQ(countOf("/buyItem"), 1);
}

// Without the starter tab the shop opens on the package tab; a waiting package is grey
// and tells its days.
TEST_F(ShopTest, BoughtStarterAndWaitingPackagesAreRefused) {
  Json::Value user;
  user["pkg_starter"] = 5;
  ASSERT_NE(openShop(-1, loginWith(user)), nullptr);
  EXPECT_FALSE(shop()->hasStarterTab());
  EXPECT_EQ(shop()->getShopType(), Basecamp_Shop::Tab_Package);
  EXPECT_FLOAT_EQ(shop()->getFreeBadge()->getPositionX(), 240.0f);
  tapCard("7");  // the daily package waits 3 days
  EXPECT_TRUE(popupShows("T217"));
  EXPECT_TRUE(platform()->callsOf("buyInApp").empty());
}

// The package offer: the starter pack while it can be bought; otherwise one of the
// open packages by the injected pick; nothing when all wait. Taking it and the shop's
// suggestSelect press that package's card.
TEST_F(ShopTest, ThePackageOfferLeadsToItsCardInTheShop) {
  Json::Value user;
  user["pkg_starter"] = 5;
  user["pkg_day"] = 0;
  user["pkg_week"] = 0;
  user["pkg_month"] = 12;
  enterHub(loginWith(user));
  Basecamp_suggest_inapp::setRandom([] { return 1L; });
  auto* offer = Basecamp_suggest_inapp::create();
  ASSERT_NE(offer, nullptr);
  engine::RefPtr<Basecamp_suggest_inapp> held(offer);
  offer->activity(0);
  engine::runFrames(1, hubtest::kFrame);
  ASSERT_EQ(offer->getOffer()->getTag(), 2);  // weekly, the second open package
  // A tap near the picture's top right corner is no choice.
  const engine::Node* picture = offer->getOffer();
  const engine::Size size = picture->getContentSize();
  engine::TouchDispatcher::getInstance()->tap(
      picture->convertToWorldSpace(engine::Vec2(size.width - 1, size.height / 2)));
  EXPECT_EQ(data()->suggestInappChoice, -1);
  engine::TouchDispatcher::getInstance()->tap(
      picture->convertToWorldSpace(engine::Vec2(size.width / 4, size.height / 4)));
  engine::runFrames(1, hubtest::kFrame);
  EXPECT_EQ(data()->suggestInappChoice, 2);

  auto* shop = Basecamp_Shop::create();
  window_ = shop;
  shop->setShopType(Basecamp_Shop::Tab_Package);
  shop->setTag(100);
  shop->activity(0);
  shop->suggestSelect();
  EXPECT_EQ(data()->suggestInappChoice, -1);
  const auto calls = platform()->callsOf("buyInApp");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "com.zund.trovask.global.week_pack");

  data()->userInfo.pkg_week = 7;
  data()->userInfo.pkg_day = 1;
  EXPECT_EQ(Basecamp_suggest_inapp::create(), nullptr);
  data()->userInfo.pkg_starter = 0;
  auto* starter = Basecamp_suggest_inapp::create();
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->getOffer()->getTag(), 0);
}

}  // namespace
}  // namespace capsuletest
