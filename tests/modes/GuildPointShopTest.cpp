// The guild point shop: goods, selecting, trading against the server's points and
// limits, and the goods the player cannot take.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "core/GameData.h"
#include "core/MonData.h"
#include "core/TableLookup.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupType.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_change_point.h"

namespace guildtest {
namespace {

using Shop = Basecamp_guild_change_point;

// Red marks a price above the player's points and a counter that has reached its limit.
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// openShop() has to succeed before any other helper is used, since they all go through shop_
// unchecked. The goods are addressed by their index in the list, from 0.
class GuildPointShopTest : public GuildTest {
 protected:
  Shop* openShop(const Json::Value& login = Json::Value()) {
    if (!openGuild(login)) return nullptr;
    pressGuildButton(Basecamp_guild::Button_PointShop);
    shop_ = dynamic_cast<Shop*>(currentLayer());
    return shop_.get();
  }
  engine::Node* box(int i) const { return shop_->getGoodsBoxes().at(i); }
  // The text sits in a label with tag 0 inside the counter node. Anything but a label there gives
  // an empty string, which then fails the comparison in the test.
  std::string counter(int i) const {
    auto* label =
        dynamic_cast<engine::Label*>(box(i)->getChildByTag(Shop::Box_Counter)->getChildByTag(0));
    return label ? label->getString() : std::string();
  }
  const engine::Color3B& counterColour(int i) const {
    return box(i)->getChildByTag(Shop::Box_Counter)->getChildByTag(0)->getColor();
  }
  bool highlighted(int i) const { return box(i)->getChildByTag(Shop::Box_Selection)->isVisible(); }
  // A tap near the box's left edge, which lies in the list's view for every good.
  void select(int i) {
    // A box's origin is its centre, so minus half the width is its left edge, and 10 more lands
    // just inside it.
    const engine::Vec2 nearLeftEdge(-Shop::kBoxWidth / 2 + 10, 0);
    engine::TouchDispatcher::getInstance()->tap(box(i)->convertToWorldSpace(nearLeftEdge));
    runFor(0.1);
  }
  // Only for trades that reach the server, as it waits for one more request than before. A trade
  // refused on the client has to tap the button directly.
  void trade() {
    const int before = countOf("/guildShopBuy");
    tap(shop_->getTradeButton());
    ASSERT_TRUE(answered("/guildShopBuy", before + 1));
  }

  engine::RefPtr<Shop> shop_;
};

TEST_F(GuildPointShopTest, TradingTakesPointsUntilTheLimitAndKeepsTheHighlight) {
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getLocalZOrder(), 11);
  EXPECT_TRUE(guild()->isVisible()) << "the guild window stays in sight";
  // Opening adds one to the top bar's count of touch blocks. Closing must take it off again, which
  // the next test checks.
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
  ASSERT_EQ(shop->getGoodsBoxes().size(), 4u);
  EXPECT_EQ(counter(1), "null 0/1");
  EXPECT_EQ(box(2)->getChildByTag(Shop::Box_Price)->getColor(), kRed) << "500 of 120 points";
  EXPECT_FALSE(shop->getTradeButton()->isEnabled());

  select(1);
  EXPECT_EQ(shop->getSelected(), 1);
  EXPECT_TRUE(highlighted(1));
  ASSERT_TRUE(shop->getTradeButton()->isEnabled());
  trade();
  // The request carries the id of the goods, not their place in the list: box 1 is goods 2.
  EXPECT_EQ(bodiesOf("/guildShopBuy").at(0)["goods_id"], 2);
  // The player starts with 120 points, so this trade cost 100. The 20 left no longer cover the 50
  // asked for box 0, whose price therefore turns red below.
  EXPECT_EQ(GameData::sharedDirector()->userInfo.g_point, 20);
  EXPECT_EQ(counter(1), "null 1/1");
  EXPECT_EQ(counterColour(1), kRed) << "sold out";
  EXPECT_TRUE(highlighted(1)) << "the highlight stays";
  EXPECT_FALSE(shop->getTradeButton()->isEnabled());
  EXPECT_EQ(box(0)->getChildByTag(Shop::Box_Price)->getColor(), kRed) << "50 of 20 points";

  // Sold out, or too dear: selectable, not tradable.
  for (int i : {1, 0}) {
    // Box 1 has reached its limit and box 0 costs more than is left. Selecting one must also take
    // the highlight off the other.
    select(i);
    EXPECT_TRUE(highlighted(i));
    EXPECT_FALSE(highlighted(i == 1 ? 0 : 1));
    EXPECT_FALSE(shop->getTradeButton()->isEnabled()) << i;
  }
}

TEST_F(GuildPointShopTest, ADraggedListSelectsNothingAndCloseGivesTheWindowBack) {
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  const engine::Vec2 at = box(0)->convertToWorldSpace(engine::Vec2());
  auto* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, at);
  runFor(0.05);
  // This list is dragged sideways, so the finger moves 20 along x, unlike the vertical drag on the
  // member board.
  touches->touchMoved(0, at + engine::Vec2(20, 0));
  runFor(0.05);
  touches->touchEnded(0, at + engine::Vec2(20, 0));
  runFor(0.1);
  // -1 means that nothing is selected, the state the shop opens in.
  EXPECT_EQ(shop->getSelected(), -1);

  tap(shop->getMenu()->getChildByTag(Shop::Button_Close));
  settle();
  EXPECT_EQ(currentLayer(), guild());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
}

TEST_F(GuildPointShopTest, AMonsterIsNotTradedWhileTheMonsterBoxIsFull) {
  Json::Value login = loginReply();
  // The room for monsters is set to exactly the number owned, so that not one more fits.
  login["USR"]["inven_cnt"] = login["USR_MON"].size();
  Shop* shop = openShop(login);
  ASSERT_NE(shop, nullptr);
  const monData* offered = findMonsterRow(101);
  ASSERT_NE(offered, nullptr);
  auto* name = dynamic_cast<engine::Label*>(box(3)->getChildByTag(Shop::Box_Name));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), offered->getName()) << "the monster table's own name";
  select(3);
  // A full monster box does not disable the button: the refusal comes as a popup after the tap,
  // before any request is sent.
  ASSERT_TRUE(shop->getTradeButton()->isEnabled());
  tap(shop->getTradeButton());
  settle();
  EXPECT_EQ(popupTexts(), "[T56]");
  EXPECT_EQ(countOf("/guildShopBuy"), 0);
  tapPopupButton(kPopupTagOk);
}

}  // namespace
}  // namespace guildtest
