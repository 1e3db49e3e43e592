// Draws in the capsule house as a player makes them: the draw popup's checks, the
// request, the reveal on simulated time (played through or skipped), the new monsters
// in the list and what the local game server took for them.
#include <gtest/gtest.h>

#include "CapsuleTest.h"
#include "basecamp/BasecampGotchaCapsule.h"
#include "basecamp/BasecampGotchaChangeCoin.h"
#include "basecamp/BasecampGotchaCoupon.h"
#include "basecamp/Basecamp_Gotcha.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "framework/CommonPopup.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupType.h"

namespace capsuletest {
namespace {

using House = Basecamp_Gotcha;
using Popup = BasecampGotchaCapsule;

class CapsuleHouseTest : public CapsuleTest {
 protected:
  House* house() const { return static_cast<House*>(window_.get()); }
  static GameData* data() { return GameData::sharedDirector(); }
  static int monsters() { return MonsterManager::sharedDirector()->getMonsterCount(); }
  // Opens the draw popup of `tag` and presses its single or ten button.
  void draw(int houseButton, bool ten) {
    tap(house()->getButton(houseButton));
    auto* popup = dynamic_cast<Popup*>(currentLayer());
    ASSERT_NE(popup, nullptr);
    tap(popup->getButton(ten ? Popup::Button_Ten : Popup::Button_One));
  }
  // A touch anywhere on the reveal.
  static void touchReveal() {
    engine::TouchDispatcher::getInstance()->tap(engine::Vec2(200, 300));
    engine::runFrames(1, hubtest::kFrame);
  }
  std::vector<std::string> starAnimations() const {
    std::vector<std::string> stars;
    for (const auto& node : house()->getRevealNodes()) {
      auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(node.get());
      if (skeleton && skeleton->getLocalZOrder() == 1000)
        stars.push_back(skeleton->getCurrentAnimation());
    }
    return stars;
  }
};

// A single rare draw plays the machine for 4.1 s, then the ball; the stars show what
// the monster has and what its line can reach; the check button opens its detail page.
TEST_F(CapsuleHouseTest, SingleRareDrawPlaysTheRevealAndOpensTheDetailPage) {
  ASSERT_NE(openHouse(), nullptr);
  const int before = monsters();
  const int gems = data()->userInfo.getGem();
  draw(House::Button_Rare, false);
  ASSERT_TRUE(replied("/capsuleRare"));
  EXPECT_EQ(currentLayer(), house());
  EXPECT_EQ(data()->userInfo.getGem(), gems - data()->quellmarkDataInfo.rare_capsule_price);
  EXPECT_EQ(monsters(), before + 1);
  ASSERT_EQ(house()->getObtainedIds(), std::vector<int>{105});
  EXPECT_TRUE(house()->getRevealLayer()->isVisible());
  EXPECT_TRUE(house()->isRevealRunning());

  runFor(3.5);  // the machine still plays: no monster yet
  EXPECT_TRUE(house()->getRevealNodes().empty());
  runFor(6.0);
  EXPECT_FALSE(house()->isRevealRunning());
  EXPECT_TRUE(house()->getCheckMenu()->isVisible());
  // Monster 105 has 3 stars; its line ends at 106 with 4.
  EXPECT_EQ(starAnimations(),
            (std::vector<std::string>{"animation", "animation", "animation", "animation3"}));

  tap(house()->getButton(House::Button_Check));
  auto* detail = dynamic_cast<MonsterInfoLayer*>(currentLayer());
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->getRow(), nullptr);
  EXPECT_EQ(detail->getRow()->mon_id, 105);
  EXPECT_FALSE(house()->getRevealLayer()->isVisible());
  EXPECT_TRUE(house()->getObtainedIds().empty());
  detail->close();
  runFor(0.5);
}

// A single and a ten draw of each kind, each reveal skipped by a touch: the ten-draw
// needs one check per monster and ends on the idle window; the server takes the price
// in the kind's currency and the list holds every new monster.
TEST_F(CapsuleHouseTest, EachKindDrawsOneAndTenWithTheRevealSkipped) {
  Json::Value user;
  user["gem"] = 5000;
  user["social_pt"] = 5000;
  ASSERT_NE(openHouse(loginWith(user)), nullptr);
  // The shared monster list, built ahead as the title builds it, follows the store.
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  ASSERT_NE(list, nullptr);
  const int firstNewSeq = monsters() + 1;  // the sample player holds seqs 1 to 6
  const QuellmarkDataInfo& prices = data()->quellmarkDataInfo;
  const struct {
    int button;
    bool ten;
    const char* path;
    int gems;
    int social;
  } cases[] = {
      {House::Button_Social, false, "/capsuleSocial", 0, prices.friend_capsule_price},
      {House::Button_Social, true, "/capsuleSocial10", 0, prices.friend_capsule_10_price},
      {House::Button_Rare, false, "/capsuleRare", prices.rare_capsule_price, 0},
      {House::Button_Rare, true, "/capsuleRare10", prices.rare_capsule_10_price, 0},
      {House::Button_Evolution, false, "/capsuleEvo", prices.evo_capsule_price, 0},
      {House::Button_Evolution, true, "/capsuleEvo10", prices.evo_capsule_10_price, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const int before = monsters();
    const int gems = data()->userInfo.getGem();
    const int social = data()->userInfo.getSocial_pt();
    draw(c.button, c.ten);
    ASSERT_TRUE(replied(c.path));
    EXPECT_EQ(data()->userInfo.getGem(), gems - c.gems);
    EXPECT_EQ(data()->userInfo.getSocial_pt(), social - c.social);
    const int count = c.ten ? 10 : 1;
    EXPECT_EQ(monsters(), before + count);
    ASSERT_EQ(static_cast<int>(house()->getObtainedIds().size()), count);
    for (int n = 0; n < count; ++n) {
      runFor(c.ten ? 1.2 : 4.2);  // onto the ball
      touchReveal();
      EXPECT_TRUE(house()->getCheckMenu()->isVisible());
      EXPECT_FALSE(house()->isRevealRunning());
      tap(house()->getButton(House::Button_Check));
    }
    if (!c.ten) {
      auto* detail = dynamic_cast<MonsterInfoLayer*>(currentLayer());
      ASSERT_NE(detail, nullptr);
      detail->close();
      runFor(0.5);
    }
    EXPECT_EQ(currentLayer(), house());
    EXPECT_FALSE(house()->getRevealLayer()->isVisible());
    EXPECT_TRUE(house()->getBackgroundLayer()->isVisible());
    server_.clearReceived();
  }
  // Every drawn monster is held under a new seq and has its card in the list.
  for (int seq = firstNewSeq; seq < firstNewSeq + 33; ++seq) {
    SCOPED_TRACE(seq);
    ASSERT_NE(MonsterManager::sharedDirector()->getMonster(seq), nullptr);
    EXPECT_NE(list->getCard(seq), nullptr);
  }
}

// A drawn id that the monster table does not know is passed over: the reveal shows the
// known ones and still ends.
TEST_F(CapsuleHouseTest, AnUnknownDrawnMonsterIsSkippedInTheReveal) {
  ASSERT_NE(openHouse(), nullptr);
  data()->capsuleRewards.clear();
  capsuleReward unknown;
  unknown.mon_id = 999999;
  data()->capsuleRewards.push_back(unknown);
  house()->callback_network(29, 0);
  runFor(10.0);
  EXPECT_FALSE(house()->getRevealLayer()->isVisible());
  EXPECT_TRUE(house()->getObtainedIds().empty());
  EXPECT_TRUE(house()->getBackgroundLayer()->isVisible());
}

// Refusals of the draw popup, each before anything is sent; gems short asks for the
// shop, whose "Yes" opens the gem tab as tag 100.
TEST_F(CapsuleHouseTest, TheDrawPopupRefusesWhatThePlayerCannotHaveAndShortGemsOpenTheShop) {
  Json::Value user;
  user["gem"] = 10;
  user["social_pt"] = 10;
  ASSERT_NE(openHouse(loginWith(user)), nullptr);
  draw(House::Button_Social, false);
  EXPECT_TRUE(popupShows("T65"));
  answerPopup(kPopupTagOk);
  dynamic_cast<Popup*>(currentLayer())->close();
  runFor(0.2);

  data()->setTutorialStep(3);
  draw(House::Button_Rare, true);
  EXPECT_TRUE(popupShows("T219"));
  answerPopup(kPopupTagOk);
  data()->setTutorialStep(0);

  tap(dynamic_cast<Popup*>(currentLayer())->getButton(Popup::Button_One));
  ASSERT_TRUE(popupShows("T171"));
  EXPECT_EQ(topPopup()->getKind(), PopupType_YesNo29);
  answerPopup(kPopupTagYes);
  auto* shop = dynamic_cast<Basecamp_Shop*>(currentLayer());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getShopType(), Basecamp_Shop::Tab_Gem);
  EXPECT_EQ(shop->getTag(), 100);
  EXPECT_EQ(countOf("/capsuleRare") + countOf("/capsuleRare10") + countOf("/capsuleSocial"), 0);
}

// With the free rare draw available the single draw goes out without gems; the server
// restarts the timer and the free badge goes.
TEST_F(CapsuleHouseTest, TheFreeRareDrawNeedsNoGemsAndRestartsTheTimer) {
  Json::Value user;
  user["gem"] = 0;
  user["free_gacha_rare_remain_sec"] = 0;
  ASSERT_NE(openHouse(loginWith(user)), nullptr);
  EXPECT_TRUE(house()->getFreeBadge()->isVisible());
  EXPECT_EQ(house()->getFreeLabel()->getString(), "1");
  tap(house()->getButton(House::Button_Rare));
  auto* popup = dynamic_cast<Popup*>(currentLayer());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getCountdownLabel(), nullptr);
  tap(popup->getButton(Popup::Button_One));
  ASSERT_TRUE(replied("/capsuleRare"));
  EXPECT_EQ(data()->userInfo.getGem(), 0);
  EXPECT_GT(data()->getFree_item_remain_sec(0), 0);
  touchReveal();
  runFor(4.2);
  touchReveal();
  tap(house()->getButton(House::Button_Check));
  EXPECT_FALSE(house()->getFreeBadge()->isVisible());
  EXPECT_EQ(house()->getFreeLabel()->getString(), "0");
  if (auto* detail = dynamic_cast<MonsterInfoLayer*>(currentLayer())) detail->close();
  runFor(0.5);
}

// The coupon popup enables its draw only for a kind with enough pieces; the draw sends
// the part id, notes the grade and the capsule house reveals the monster.
TEST_F(CapsuleHouseTest, ACouponDrawTradesPiecesForARevealedMonster) {
  Json::Value parts(Json::arrayValue);
  for (int id : {26, 28}) {
    Json::Value part;
    part["part_id"] = id;
    part["part_cnt"] = id == 28 ? 12 : 3;
    parts.append(part);
  }
  ASSERT_NE(openHouse(loginWith(Json::Value(Json::objectValue), parts)), nullptr);
  const int before = monsters();
  tap(house()->getButton(House::Button_Coupon));
  auto* coupons = dynamic_cast<BasecampGotchaCoupon*>(currentLayer());
  ASSERT_NE(coupons, nullptr);
  EXPECT_FALSE(coupons->getButton(BasecampGotchaCoupon::Button_Draw)->isEnabled());
  tap(coupons->getSlot(0));
  EXPECT_EQ(coupons->getSelected(), 0);
  EXPECT_FALSE(coupons->getButton(BasecampGotchaCoupon::Button_Draw)->isEnabled());
  tap(coupons->getSlot(1));
  EXPECT_EQ(coupons->getSelected(), 1);
  EXPECT_EQ(coupons->getCountLabel()->getString(), "T17 : 12");
  ASSERT_TRUE(coupons->getButton(BasecampGotchaCoupon::Button_Draw)->isEnabled());
  tap(coupons->getButton(BasecampGotchaCoupon::Button_Draw));
  ASSERT_TRUE(replied("/capsuleCoupon"));
  EXPECT_EQ(lastBody("/capsuleCoupon")["part_id"].asInt(), 28);
  EXPECT_EQ(data()->lastCapsuleRarity, 2);
  EXPECT_EQ(data()->getCouponCnt(1), 2);
  EXPECT_EQ(monsters(), before + 1);
  EXPECT_EQ(currentLayer(), house());
  EXPECT_TRUE(house()->getRevealLayer()->isVisible());
  runFor(10.0);
  tap(house()->getButton(House::Button_Check));
  if (auto* detail = dynamic_cast<MonsterInfoLayer*>(currentLayer())) detail->close();
  runFor(0.5);
}

// The coin exchange: a new offer is marked until shown, selecting an affordable offer
// enables the exchange, which the server answers with the offer sold and coins taken.
TEST_F(CapsuleHouseTest, TheCoinExchangeSellsAnOfferForSpecialCoins) {
  Json::Value parts(Json::arrayValue);
  Json::Value coins;
  coins["part_id"] = 25;
  coins["part_cnt"] = 50;
  parts.append(coins);
  auto* stored = engine::UserDefault::getInstance();
  stored->setStringForKey(GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods), "");
  ASSERT_NE(openHouse(loginWith(Json::Value(Json::objectValue), parts)), nullptr);
  tap(house()->getButton(House::Button_Coin));
  ASSERT_TRUE(replied("/coinShopList"));
  auto* exchange = dynamic_cast<BasecampGotchaChangeCoin*>(currentLayer());
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(stored->getStringForKey(GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods)), "1");
  engine::Node* box = exchange->getBox(0);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->getChildByTag(BasecampGotchaChangeCoin::kNewTag), nullptr);
  EXPECT_FALSE(exchange->getButton(BasecampGotchaChangeCoin::Button_Exchange)->isEnabled());
  EXPECT_TRUE(exchange->getButton(BasecampGotchaChangeCoin::Button_Refresh)->isEnabled());

  engine::TouchDispatcher::getInstance()->tap(box->convertToWorldSpace(engine::Vec2(0, 0)));
  engine::runFrames(1, hubtest::kFrame);
  EXPECT_EQ(exchange->getSelected(), 0);
  ASSERT_TRUE(exchange->getButton(BasecampGotchaChangeCoin::Button_Exchange)->isEnabled());
  tap(exchange->getButton(BasecampGotchaChangeCoin::Button_Exchange));
  ASSERT_TRUE(replied("/coinShopBuy"));
  EXPECT_EQ(lastBody("/coinShopBuy")["goods_id"].asInt(), 1);
  EXPECT_EQ(data()->getSpecialCoinCnt(), 30);
  EXPECT_NE(box->getChildByTag(BasecampGotchaChangeCoin::kSoldTag), nullptr);
  EXPECT_EQ(box->getChildByTag(BasecampGotchaChangeCoin::kNewTag), nullptr);
  EXPECT_FALSE(exchange->getButton(BasecampGotchaChangeCoin::Button_Exchange)->isEnabled());
  EXPECT_EQ(
      static_cast<engine::LabelAtlas*>(box->getChildByTag(BasecampGotchaChangeCoin::kCoinCountTag))
          ->getString(),
      "30/20");

  // A sold offer can be selected but not exchanged again.
  engine::TouchDispatcher::getInstance()->tap(box->convertToWorldSpace(engine::Vec2(0, 0)));
  engine::runFrames(1, hubtest::kFrame);
  EXPECT_EQ(exchange->getSelected(), 0);
  EXPECT_FALSE(exchange->getButton(BasecampGotchaChangeCoin::Button_Exchange)->isEnabled());

  tap(exchange->getButton(BasecampGotchaChangeCoin::Button_Refresh));
  ASSERT_TRUE(replied("/coinShopRefresh"));
  EXPECT_EQ(data()->getSpecialCoinCnt(), 10);
  ASSERT_NE(exchange->getBox(0), nullptr);
  EXPECT_NE(exchange->getBox(0)->getChildByTag(BasecampGotchaChangeCoin::kNewTag), nullptr);
  EXPECT_FALSE(exchange->getButton(BasecampGotchaChangeCoin::Button_Refresh)->isEnabled());
  exchange->close();
  runFor(0.2);
}

}  // namespace
}  // namespace capsuletest
