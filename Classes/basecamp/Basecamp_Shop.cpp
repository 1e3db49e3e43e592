/*
 * Sells goods from five tabs and carries a purchase from the touched card to the server's reply.
 * init() builds the goods lists once, and setShopType() lays out cards for the chosen tab. A tap
 * goes through onTouchEnded() to buyInapp(), which calls the store for real-money goods or asks in
 * a popup. A yes leads to buyConfirmed(), which sends the request, and callback_network() shows
 * the result. m_selected links these steps, so changing tab or leaving the shop drops the pending
 * card. A keyed timer keeps the free pack countdowns current.
 */
#include "basecamp/Basecamp_Shop.h"

#include <cstdio>
#include <cstdlib>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTopBarWindow = 1;
constexpr int kBadgeZOrder = 10;
constexpr int kTabStep = 112;
constexpr float kCardStep = 180.0f;
// Tags of a card's child nodes. refreshItemCard(), refreshFreePacks() and answerPurchase() find
// the children by them, so two children of one card must not share a value.
constexpr int kPriceTag = 0;
constexpr int kLevelTag = 1;
constexpr int kFirstBuyTag = 2;
constexpr int kShadeTag = 3;
constexpr int kCountdownTag = 4;
constexpr int kGemIconTag = 5;
constexpr int kFreeTag = 6;
constexpr int kCountdownText = 324;
// One key for the timer wherever it is started, so that a single unschedule() stops it.
const char* const kRefreshKey = "shop_free_refresh";
const engine::Color3B kGrey(100, 100, 100);
const engine::Color3B kWhite(255, 255, 255);

// Titles and icons are both indexed by tab number, so their order has to follow the tab enum.
const int kTitles[5] = {183, 184, 32, 33, 59};
const char* const kTabIcons[5] = {"icon_starter.png", "icon_package.png", "icon_item.png",
                                  "icon_jewelry.png", "icon_gold.png"};
// These ids do double duty: the code compares against them, and the price_ ones are sent to the
// server as price_cd. Changing one here alone breaks the purchase.
const char* const kItemIds[5] = {"rune_pack", "part_pack", "price_friend_add", "price_inven_add",
                                 "price_rune_inven_add"};
// Read in step with kGemImages: entry 0 pairs product 6 with shop_gem_1, entry 1 pairs product 5
// with shop_gem_7.
const char* const kGemIds[7] = {"6", "5", "4", "3", "2", "1", "0"};
const int kGemImages[7] = {1, 7, 6, 5, 4, 3, 2};

// atoi stops at the first character that is not part of a number: "4.99" gives 4, while text that
// starts with a currency sign or a letter gives 0.
int leadingNumber(const std::string& text) { return std::atoi(text.c_str()); }

bool isPack(const std::string& id) { return id == "rune_pack" || id == "part_pack"; }
// Index of the pack's free timer. Anything other than part_pack gets 2, so check isPack() or the
// id first.
int freeIndexOf(const std::string& id) { return id == "part_pack" ? 1 : 2; }

// Goes down through the children so that labels and icons on a card darken with it. isGrey() later
// looks at the card's own colour.
void tint(engine::Node* node, const engine::Color3B& colour) {
  node->setColor(colour);
  for (engine::Node* child : node->getChildren()) tint(child, colour);
}

// 3725 seconds become 01:02:05 after the text. Hours are not wrapped into days, so 90000 seconds
// read 25:00:00.
std::string countdownText(int remain) {
  char text[96];
  std::snprintf(text, sizeof text, "%s-%02d:%02d:%02d",
                TextManager::sharedDirector()->getText(TextKind_UI, kCountdownText), remain / 3600,
                remain / 60 % 60, remain % 60);
  return text;
}

// Whether a point in window points lies on the node.
bool touches(const engine::Node* node, const engine::Vec2& point) {
  const engine::Vec2 local = node->convertToNodeSpace(point);
  const engine::Size size = node->getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// 0 means the first-purchase bonus is still to be had. A product outside 0 to 5 answers 1, so it
// gets no bonus mark.
int firstBuyFlag(const UserInfo& user, int product) {
  const int flags[6] = {user.inapp_bonus_gem1, user.inapp_bonus_gem2, user.inapp_bonus_gem3,
                        user.inapp_bonus_gem4, user.inapp_bonus_gem5, user.inapp_bonus_gem6};
  return product >= 0 && product < 6 ? flags[product] : 1;
}

// Package ids 7, 8 and 9 map to wait counters 1, 2 and 3; counter 0 belongs to the starter
// package. The result becomes the card's tag, which layCard() and onTouchEnded() read as days to
// wait.
int packageWaitDays(const std::string& id) {
  const UserInfo& user = GameData::sharedDirector()->userInfo;
  if (id == "7") return user.getPkgBuyEnableRemainDay(1);
  if (id == "8") return user.getPkgBuyEnableRemainDay(2);
  if (id == "9") return user.getPkgBuyEnableRemainDay(3);
  return Basecamp_Shop::kGreyTag;
}

}  // namespace

// The object is autoreleased, so the caller has to take hold of it; buildGoods() does so by
// putting it straight into m_goods.
Basecamp_Shop::ShopMenuData* Basecamp_Shop::ShopMenuData::create(std::string id, std::string image,
                                                                 std::string price, int value) {
  auto* good = new ShopMenuData();
  good->id = std::move(id);
  good->image = std::move(image);
  good->price = std::move(price);
  good->value = value;
  good->autorelease();
  return good;
}

Basecamp_Shop* Basecamp_Shop::create() { return engine::createAndInit<Basecamp_Shop>(); }

Basecamp_Shop* Basecamp_Shop::openOnGemTab(int zOrder) {
  Basecamp_Shop* shop = create();
  if (!shop) return nullptr;
  shop->setShopType(Tab_Gem);
  shop->setTag(kRunningSceneTag);
  shop->activity(zOrder);
  return shop;
}

// A shop that never left the stage still hands the store's answers back.
Basecamp_Shop::~Basecamp_Shop() { releasePurchases(); }

// The order matters. setTapMenu() needs the goods area and the tab menu, and the closing
// setShopType() needs the goods lists, the tabs and the free badge, because it ends in
// updateFreeCnt(), which uses the badge unchecked.
bool Basecamp_Shop::init() {
  if (!CommonFrameLayer::init(nullptr, kWhite)) return false;
  m_background->setVisible(false);
  setCommonCloseButton(false);
  const float w = m_designSize.width;
  const float h = m_designSize.height;
  m_backgroundLayer->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), w, h), -1);
  engine::Node* panel = GameUtil::makeFrame("shop_panel", w - 10, true);
  panel->setPosition(w / 2, h / 2);
  m_contentLayer->addChild(panel);
  m_goodsArea = engine::Sprite::create("shop_box.png");
  m_goodsArea->setPosition(w / 2, h / 2 - 20);
  m_contentLayer->addChild(m_goodsArea);
  m_darkLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220), w, h);
  m_darkLayer->setVisible(false);
  m_contentLayer->addChild(m_darkLayer, kBadgeZOrder + 10);

  buildGoods();
  // Decided once for the life of the shop. While a wait is running for the starter package the tab
  // is left out, and setShopType() refuses to switch to it.
  m_starterTab = m_pGameData->userInfo.getPkgBuyEnableRemainDay(0) <= 0;
  m_tabMenu = engine::Menu::create();
  m_tabMenu->setPosition(0, 0);
  m_contentLayer->addChild(m_tabMenu, kBadgeZOrder - 1);
  float x = 0;
  // x starts at 0 whichever tab comes first, so leaving out the starter tab moves the others one
  // step of 112 to the left and leaves no gap.
  for (int tab = m_starterTab ? Tab_Starter : Tab_Package; tab <= Tab_Gold; ++tab) {
    setTapMenu(tab, x);
    x += kTabStep;
  }

  m_freeBadge = engine::Sprite::create("main_icon_number.png");
  engine::LabelAtlas* count = engine::LabelAtlas::create("0", "numberset_a.png", 9, 21, '+');
  count->setAnchorPoint({0.5f, 0.5f});
  count->setPosition(m_freeBadge->getContentSize().width / 2,
                     m_freeBadge->getContentSize().height / 2);
  // The count is the child with tag 0, which is how updateFreeCnt() finds it.
  m_freeBadge->addChild(count, 0, 0);
  // The badge has two places because the tabs shift when the starter tab is present.
  m_freeBadge->setPosition(m_starterTab ? 358.0f : 240.0f, h / 2 + 118);
  m_contentLayer->addChild(m_freeBadge, kBadgeZOrder);

  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("icon_close.png", "", &normal, &pressed, nullptr);
  auto* closeButton =
      engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref*) {
        SoundManager::getInstance()->playSound(kButtonSound);
        close();
      });
  closeButton->setPosition(w / 2 + 290, h / 2 + 115);
  m_menu->addChild(closeButton, 0, kCloseTag);

  setShopType(m_starterTab ? Tab_Starter : Tab_Package);
  return true;
}

// Fills one list per tab, indexed by tab number. In-app goods carry a store price as text, gold
// offers a price in gems, and item goods a placeholder.
void Basecamp_Shop::buildGoods() {
  m_goods.assign(5, {});
  m_goods[Tab_Starter].emplace_back(
      ShopMenuData::create("10", "shop_starter", GameUtil::getInappPrice(10), 0));
  // Gives ids 7, 8 and 9 with pictures 1, 2 and 3; packageWaitDays() relies on exactly these ids.
  for (int n = 0; n < 3; ++n) {
    const std::string price = GameUtil::getInappPrice(7 + n);
    m_goods[Tab_Package].emplace_back(ShopMenuData::create(std::to_string(7 + n),
                                                           "shop_package_" + std::to_string(n + 1),
                                                           price, leadingNumber(price)));
  }
  for (int n = 0; n < 5; ++n) {
    // The "0" is not shown as a price: refreshItemCard() writes the current one from the player's
    // data, since it changes as levels are bought.
    m_goods[Tab_Item].emplace_back(
        ShopMenuData::create(kItemIds[n], "shop_item_" + std::to_string(n + 1), "0", 0));
  }
  for (int n = 0; n < 7; ++n) {
    const std::string price = GameUtil::getInappPrice(leadingNumber(kGemIds[n]));
    m_goods[Tab_Gem].emplace_back(ShopMenuData::create(
        kGemIds[n], "shop_gem_" + std::to_string(kGemImages[n]), price, leadingNumber(price)));
  }
  const Json::Value& gold = m_pGameData->goldShopList;
  // Without a list from the server the gold tab simply stays empty.
  if (gold.isArray()) {
    for (Json::ArrayIndex n = 0; n < gold.size(); ++n) {
      const Json::Value& offer = gold[n];
      // The picture number follows the position in the server's list, not the number of cards: if
      // entry 1 is skipped, entry 2 still uses shop_gold_3.
      if (!offer.isObject()) continue;
      m_goods[Tab_Gold].emplace_back(ShopMenuData::create(
          std::to_string(offer.get("gold_id", 0).asInt()), "shop_gold_" + std::to_string(n + 1),
          std::to_string(offer.get("price_gem", 0).asInt()), offer.get("gold", 0).asInt()));
    }
  }
}

void Basecamp_Shop::setTapMenu(int tab, float x) {
  engine::Sprite* normal = engine::Sprite::create("shop_tap_deactivate.png");
  engine::Sprite* active = engine::Sprite::create("shop_tap_vitalization.png");
  active->setPosition(-4, 0);
  auto* button = engine::MenuItemSprite::create(
      normal, engine::Sprite::create("shop_tap_deactivate.png"), active,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  const engine::Size size = normal->getContentSize();
  const engine::Size area = m_goodsArea->getContentSize();
  button->setAnchorPoint({0.5f, 0.0f});
  // The goods area is placed by its centre, so half its size is taken off to get the lower left
  // corner. The button is anchored at its bottom centre and so stands on the area's top edge.
  const engine::Vec2 areaOrigin =
      m_goodsArea->getPosition() - engine::Vec2(area.width / 2, area.height / 2);
  button->setPosition(areaOrigin.x + x + size.width / 2, areaOrigin.y + area.height);
  engine::Label* title = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_UI, kTitles[tab]), currentLanguageFont(), 20);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(size.width / 2 + 16, size.height / 2);
  GameUtil::setScale2Width(title, 65);
  button->addChild(title, 1);
  engine::Sprite* icon = engine::Sprite::create(kTabIcons[tab]);
  icon->setPosition(size.width / 2 - 32, size.height / 2);
  button->addChild(icon, 1);
  m_tabMenu->addChild(button, 0, tab);
}

engine::Node* Basecamp_Shop::getTabButton(int tab) const { return m_tabMenu->getChildByTag(tab); }

// Also serves as the reset of the goods area: choosing a tab rebuilds its cards from m_goods. An
// unknown tab, or the starter tab when it is left out, changes nothing.
void Basecamp_Shop::setShopType(int tab) {
  if (tab < Tab_Starter || tab > Tab_Gold || (tab == Tab_Starter && !m_starterTab)) return;
  m_tab = tab;
  // Cleared before the cards are removed, because m_selected points at one of them. A popup
  // answered after this finds no good and buys nothing.
  m_selected = nullptr;
  setUserObject(nullptr);
  for (engine::Node* button : m_tabMenu->getChildren()) {
    // The open tab's button is the disabled one: that shows its active picture and keeps it from
    // being pressed again.
    static_cast<engine::MenuItemSprite*>(button)->setEnabled(button->getTag() != tab);
  }
  m_goodsArea->removeAllChildrenWithCleanup(true);
  m_cards.clear();
  const engine::Size area = m_goodsArea->getContentSize();
  m_scroll = ScrollLayer::scrollViewWithRect(engine::Rect(0, 0, area.width - 15, area.height),
                                             ScrollLayer::kHorizontal);
  m_scroll->setPosition(6, 0);
  m_goodsArea->addChild(m_scroll);
  const auto& goods = m_goods[tab];
  for (size_t i = 0; i < goods.size(); ++i) layCard(static_cast<int>(i), goods[i].get());
  // Three goods make the content 540 wide, which matches layCard(), where the centres lie at 90,
  // 270 and 450.
  m_scroll->setContentLayerSize(
      engine::Size(kCardStep * static_cast<float>(goods.size()), area.height));
  // Has to follow the cards: the pack cards are laid with their countdown and free marks hidden,
  // and this call decides which to show.
  refreshFreePacks();
}

void Basecamp_Shop::layCard(int index, ShopMenuData* good) {
  const std::string file = good->image + ".png";
  engine::Sprite* card = engine::Sprite::create(
      m_tab == Tab_Gold ? file.c_str() : GameUtil::getFileName2MultiLanguage(file.c_str()));
  const engine::Size size = card->getContentSize();
  // Ties the card to its good; goodOf() reads it back when the card is touched or refreshed.
  card->setUserObject(good);
  card->setPosition(kCardStep * static_cast<float>(index) + 90, 100);
  m_scroll->getContentLayer()->addChild(card);
  m_cards.push_back(card);
  const UserInfo& user = m_pGameData->userInfo;
  auto priceLabel = [&](const engine::Vec2& at) {
    engine::Label* price = engine::Label::createWithTTF(good->price, currentLanguageFont(), 14);
    price->setAnchorPoint({0.5f, 0.5f});
    price->setPosition(at);
    card->addChild(price, 1, kPriceTag);
  };
  switch (m_tab) {
    case Tab_Starter:
      card->setPosition(size.width / 2, 100);
      priceLabel(engine::Vec2(156, 96));
      if (user.getPkgBuyEnableRemainDay(0) > 0) tint(card, kGrey);
      break;
    case Tab_Package:
      priceLabel(engine::Vec2(size.width / 2, 17));
      // The tag holds the days left before the package can be bought again. With 3 days the card
      // turns grey, and a tap on it fills "3" into the message.
      card->setTag(packageWaitDays(good->id));
      if (card->getTag() > 0) tint(card, kGrey);
      break;
    case Tab_Item: {
      engine::LabelAtlas* price = engine::LabelAtlas::create("0", "numberset_a.png", 9, 21, '+');
      price->setAnchorPoint({0.5f, 0.5f});
      price->setPosition(size.width / 2 + 15, 17);
      card->addChild(price, 1, kPriceTag);
      // Packs can be free on a timer, so they carry a shade, a countdown, a gem icon and a free
      // mark. The other items show a level in their place.
      if (isPack(good->id)) {
        engine::Sprite* shade = engine::Sprite::create("ui_time_shade01.png");
        shade->setPosition(size.width / 2, 132);
        shade->setVisible(false);
        card->addChild(shade, 1, kShadeTag);
        engine::Label* countdown = engine::Label::createWithTTF("", currentLanguageFont(), 15);
        countdown->setAnchorPoint({0.5f, 0.5f});
        countdown->setPosition(size.width / 2, 132);
        countdown->setVisible(false);
        card->addChild(countdown, 2, kCountdownTag);
        engine::Sprite* gem = engine::Sprite::create("icon_jewelry.png");
        gem->setScale(0.9f);
        gem->setPosition(size.width / 2 - 15, 17);
        gem->setVisible(false);
        card->addChild(gem, 1, kGemIconTag);
        engine::Sprite* free =
            engine::Sprite::create(GameUtil::getFileName2MultiLanguage("txt_free.png"));
        free->setPosition(size.width / 2, 17);
        free->setVisible(false);
        card->addChild(free, 1, kFreeTag);
      } else {
        engine::LabelAtlas* level = engine::LabelAtlas::create("", "numberset_a.png", 9, 21, '+');
        level->setAnchorPoint({0.5f, 0.5f});
        level->setScale(0.8f);
        level->setPosition(141, 141.5f);
        card->addChild(level, 1, kLevelTag);
      }
      // Called once the price and level labels are attached, since it looks them up by tag and
      // returns early without a price label.
      refreshItemCard(card);
      break;
    }
    case Tab_Gem: {
      priceLabel(engine::Vec2(size.width / 2, 17));
      const int product = leadingNumber(good->id);
      // The first card in the row is left without the mark; the rest show it while their flag is
      // 0.
      if (index > 0 && firstBuyFlag(user, product) == 0) {
        engine::Sprite* bonus =
            engine::Sprite::create(GameUtil::getFileName2MultiLanguage("firstBuyBonus.png"));
        bonus->setAnchorPoint({0.0f, 1.0f});
        bonus->setPosition(0, size.height - 26);
        card->addChild(bonus, 1, kFirstBuyTag);
      }
      break;
    }
    case Tab_Gold: {
      engine::Sprite* gem = engine::Sprite::create("icon_jewelry.png");
      gem->setScale(0.9f);
      gem->setPosition(size.width / 2 - 30, 17);
      card->addChild(gem, 1);
      engine::LabelAtlas* price =
          engine::LabelAtlas::create(good->price, "numberset_a.png", 9, 21, '+');
      price->setAnchorPoint({0.5f, 0.5f});
      price->setPosition(size.width / 2, 17);
      card->addChild(price, 1, kPriceTag);
      break;
    }
    default:
      break;
  }
}

// The price and level labels of an item card from the player's current values.
void Basecamp_Shop::refreshItemCard(engine::Sprite* card) {
  const ShopMenuData* good = goodOf(card);
  auto* price = dynamic_cast<engine::LabelAtlas*>(card->getChildByTag(kPriceTag));
  auto* level = dynamic_cast<engine::LabelAtlas*>(card->getChildByTag(kLevelTag));
  // The level label may be missing, as it is on packs, and the lambda below allows for that;
  // without a good or a price label there is nothing to write.
  if (!good || !price) return;
  const UserInfo& user = m_pGameData->userInfo;
  const QuellmarkDataInfo& info = m_pGameData->quellmarkDataInfo;
  const DataSheet* tables = DataSheet::getInstance();
  auto levels = [level](int current, size_t maximum) {
    if (level) level->setString(std::to_string(current) + "/" + std::to_string(maximum));
  };
  if (good->id == "price_friend_add") {
    price->setString(std::to_string(m_pGameData->getAddFriendPrice()));
    // The number of rows in the price table serves as the highest level, so 3 levels bought out of
    // 10 rows read "3/10".
    levels(user.getFriend_add_lv(), tables->m_priceFriendAddMap.size());
  } else if (good->id == "price_inven_add") {
    price->setString(std::to_string(m_pGameData->getAddInvenPrice()));
    levels(user.getInven_add_lv(), tables->m_priceInvenAddMap.size());
  } else if (good->id == "price_rune_inven_add") {
    price->setString(std::to_string(m_pGameData->getAddRuneInvenPrice()));
    levels(user.getRuneInven_add_lv(), static_cast<size_t>(info.rune_inven_max_lv));
  } else if (good->id == "rune_pack") {
    price->setString(std::to_string(info.rune_pack_price));
  } else if (good->id == "part_pack") {
    price->setString(std::to_string(info.part_pack_price));
  }
}

// Counts the packs whose timer stands at 0, so the result is 0, 1 or 2. The badge disappears at 0.
int Basecamp_Shop::updateFreeCnt() {
  int free = 0;
  for (int index : {1, 2}) {
    if (m_pGameData->getFree_item_remain_sec(index) == 0) ++free;
  }
  static_cast<engine::LabelAtlas*>(m_freeBadge->getChildByTag(0))->setString(std::to_string(free));
  m_freeBadge->setVisible(free > 0);
  return free;
}

// Runs on the timer, on each tab change and on entering. The badge is updated on every tab, the
// pack cards just on the item tab, where they exist.
void Basecamp_Shop::refreshFreePacks() {
  const int free = updateFreeCnt();
  if (m_tab == Tab_Item) {
    for (engine::Sprite* card : m_cards) {
      const ShopMenuData* good = goodOf(card);
      // The children looked up below exist on pack cards alone; without this test the lookups
      // would give null on the other items.
      if (!good || !isPack(good->id)) continue;
      const int remain = m_pGameData->getFree_item_remain_sec(freeIndexOf(good->id));
      const bool running = remain > 0;
      for (int tag : {kShadeTag, kCountdownTag, kPriceTag, kGemIconTag})
        card->getChildByTag(tag)->setVisible(running);
      card->getChildByTag(kFreeTag)->setVisible(!running);
      if (running)
        static_cast<engine::Label*>(card->getChildByTag(kCountdownTag))
            ->setString(countdownText(remain));
    }
  }
  // With both packs free there is nothing left to count down, so the timer ends itself. Opening a
  // pack starts it again in callback_network().
  if (free >= 2) unschedule(kRefreshKey);
}

// --- entering and leaving --------------------------------------------------------------------------

void Basecamp_Shop::onEnter() {
  CommonFrameLayer::onEnter();
  setVisible(true);
  setTouchEnabled(true);
  MenuTopUi* top = MenuTopUi::sharedDirector();
  // Type and visibility are read before changeType() overwrites them; onExit() puts both back.
  // pushTouchDisable() is matched there by popTouchDisable().
  m_savedTopBarType = top->getType();
  m_savedTopBarVisible = top->isVisible();
  top->changeType(kTopBarWindow);
  top->pushTouchDisable();
  GameUtil::trackRetention("OpenStore");
  refreshFreePacks();
  // The timer is needed just while at least one pack is still counting down.
  if (updateFreeCnt() < 2) schedule([this](float) { refreshFreePacks(); }, kRefreshKey);
  takePurchases();
}

void Basecamp_Shop::onExit() {
  unschedule(kRefreshKey);
  MenuTopUi* top = MenuTopUi::sharedDirector();
  top->changeType(m_savedTopBarType);
  top->setVisible(m_savedTopBarVisible);
  top->popTouchDisable();
  // The selection ends with the visit, so a reply that comes later has no card to change.
  m_selected = nullptr;
  setUserObject(nullptr);
  releasePurchases();
  CommonFrameLayer::onExit();
}

// --- touches ---------------------------------------------------------------------------------------

bool Basecamp_Shop::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // Remembered for the whole gesture: a touch that begins outside the goods area neither scrolls
  // nor buys, even if it ends on a card.
  m_touchInGoods = touches(m_goodsArea, point);
  m_scrolled = false;
  if (m_touchInGoods) m_scroll->touchBegan(point);
  return true;
}

void Basecamp_Shop::onTouchMoved(engine::Touch* touch) {
  // One move that touchMoved() answers with false marks the gesture as a scroll, and it stays so
  // until the next touch begins.
  if (m_touchInGoods && !m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation()))
    m_scrolled = true;
}

void Basecamp_Shop::onTouchEnded(engine::Touch* touch) {
  if (!m_touchInGoods) return;
  const engine::Vec2 point = touch->getLocation();
  // touchEnded() stands first so that it also runs after a scroll; with the operands swapped, the
  // scroll layer would not hear that the finger was lifted.
  if (m_scroll->touchEnded(point, touch->getPreviousLocation()) || m_scrolled) return;
  // Cards can be scrolled beyond the visible area and still contain the point, so the area itself
  // is tested before them.
  if (!touches(m_goodsArea, point)) return;
  for (engine::Sprite* card : m_cards) {
    if (!touches(card, point)) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    if (!isGrey(card)) {
      buyInapp(card);
    } else if (card->getTag() == -1) {
      showMessage(PopupType_Message, 185);
    } else {
      showMessage(PopupType_Message, 217, std::to_string(card->getTag()).c_str());
    }
    return;
  }
}

// The colour itself is the state: whatever is not pure white counts as not for sale, so tinting a
// card for another purpose would block it.
bool Basecamp_Shop::isGrey(const engine::Node* card) { return card->getColor() != kWhite; }

Basecamp_Shop::ShopMenuData* Basecamp_Shop::goodOf(const engine::Node* card) const {
  return card ? dynamic_cast<ShopMenuData*>(card->getUserObject()) : nullptr;
}

engine::Sprite* Basecamp_Shop::getCard(const std::string& id) const {
  for (engine::Sprite* card : m_cards) {
    const ShopMenuData* good = goodOf(card);
    if (good && good->id == id) return card;
  }
  return nullptr;
}

void Basecamp_Shop::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_Shop::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  setShopType(static_cast<engine::Node*>(sender)->getTag());
}

void Basecamp_Shop::showMessage(int popupKind, int textId, const char* fill) {
  PopupManager::sharedDirector()->pushPopup(
      this, static_cast<PopupType>(popupKind),
      TextManager::sharedDirector()->getText(TextKind_UI, textId, fill));
}

// --- buying ----------------------------------------------------------------------------------------

void Basecamp_Shop::buyInapp(engine::Sprite* card) {
  const ShopMenuData* good = goodOf(card);
  if (!good) return;
  setTouchEnabled(false);
  m_selected = card;
  // Kept in step with m_selected: both are set here and cleared together in setShopType() and
  // onExit().
  setUserObject(card);
  switch (m_tab) {
    case Tab_Starter:
    case Tab_Package:
    case Tab_Gem:
      GameUtil::buyInapp(leadingNumber(good->id));
      return;
    case Tab_Gold: {
      const int price = leadingNumber(good->price);
      // The two popup kinds decide what a yes does later: kind 29 leads to the gem tab, kind 28
      // buys. With 20 gems and a price of 30 the player gets kind 29.
      if (m_pGameData->userInfo.getGem() < price) {
        showMessage(PopupType_YesNo29, 171);
      } else {
        showMessage(PopupType_YesNo28, 274);
      }
      return;
    }
    case Tab_Item:
      confirmItem(good->id);
      return;
    default:
      // No popup or store call follows on this path, so touch has to be given back here.
      setTouchEnabled(true);
  }
}

// Picks the question for an item. For the inventory and friend slots a price of 0 or less means
// there is no further level to sell, so a plain message replaces the question.
void Basecamp_Shop::confirmItem(const std::string& id) {
  const QuellmarkDataInfo& info = m_pGameData->quellmarkDataInfo;
  auto ask = [this](int textId, int price) {
    showMessage(PopupType_YesNo28, textId, std::to_string(price).c_str());
  };
  if (id == "price_inven_add") {
    if (m_pGameData->getAddInvenPrice() > 0) return ask(126, m_pGameData->getAddInvenPrice());
    return showMessage(PopupType_Message, 101);
  }
  if (id == "price_friend_add") {
    if (m_pGameData->getAddFriendPrice() > 0) return ask(186, m_pGameData->getAddFriendPrice());
    return showMessage(PopupType_Message, 102);
  }
  if (id == "price_rune_inven_add") {
    if (!m_pGameData->isRuneInvenExpendFull()) return ask(126, m_pGameData->getAddRuneInvenPrice());
    return showMessage(PopupType_Message, 101);
  }
  const int index = freeIndexOf(id);
  // A running timer means the pack costs gems, and the question names the price; otherwise the
  // question is the one for a free pack.
  const bool running = m_pGameData->getFree_item_remain_sec(index) > 0;
  if (id == "rune_pack") {
    if (running) return ask(180, info.rune_pack_price);
    return showMessage(PopupType_YesNo28, 268);
  }
  if (running) return ask(181, info.part_pack_price);
  showMessage(PopupType_YesNo28, 269);
}

void Basecamp_Shop::callback_PopupButton(int type, int tag) {
  CommonPopupCallLayer::callback_PopupButton(type, tag);
  // Other answers end here, with nothing sent.
  if (tag != kPopupTagYes) return;
  if (type == PopupType_YesNo28) {
    buyConfirmed();
  } else if (type == PopupType_YesNo29) {
    setShopType(Tab_Gem);
  }
}

// Works out the price afresh instead of trusting the popup, because a timer or a level can change
// while the question is open.
void Basecamp_Shop::buyConfirmed() {
  const ShopMenuData* good = goodOf(m_selected);
  // Covers a selection that was cleared by a tab change or by leaving the shop.
  if (!good) return;
  if (m_tab == Tab_Gold) {
    Json::Value body(Json::objectValue);
    body["gold_id"] = good->id;
    send_network(Request_BuyGold, 0, body);
    return;
  }
  if (m_tab != Tab_Item) return;
  const std::string& id = good->id;
  const QuellmarkDataInfo& info = m_pGameData->quellmarkDataInfo;
  int price = 0;
  if (id == "price_inven_add") {
    price = m_pGameData->getAddInvenPrice();
    if (price < 1) return showMessage(PopupType_Message, 101);
  } else if (id == "price_rune_inven_add") {
    if (m_pGameData->isRuneInvenExpendFull()) return showMessage(PopupType_Message, 101);
    price = m_pGameData->getAddRuneInvenPrice();
  } else if (id == "price_friend_add") {
    price = m_pGameData->getAddFriendPrice();
    if (price < 1) return showMessage(PopupType_Message, 102);
  } else if (id == "rune_pack") {
    // A pack whose timer has run out costs 0 and so passes the gem check below with any balance.
    price = m_pGameData->getFree_item_remain_sec(2) >= 1 ? info.rune_pack_price : 0;
    // Runes need room in the inventory, so even a free pack is turned away when it is full.
    if (m_pGameData->isRuneInvenFull()) {
      return showMessage(PopupType_Message, 173,
                         std::to_string(m_pGameData->getRuneInvenMaxCnt()).c_str());
    }
  } else if (id == "part_pack") {
    price = m_pGameData->getFree_item_remain_sec(1) > 0 ? info.part_pack_price : 0;
  }
  // One check for all items, placed before the sending: a player who is short of gems is offered
  // the gem tab and no request goes out.
  if (m_pGameData->userInfo.getGem() < price) return showMessage(PopupType_YesNo29, 171);
  if (id == "rune_pack") {
    // The body is empty: the price worked out above serves the gem check and is not sent.
    send_network(Request_RunePack, 0, Json::Value());
  } else if (id == "part_pack") {
    send_network(Request_PartPack, 0, Json::Value());
  } else {
    Json::Value body(Json::objectValue);
    body["price_cd"] = id;
    send_network(Request_BuyItem, 0, body);
  }
}

// --- replies ---------------------------------------------------------------------------------------

void Basecamp_Shop::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  const bool ok = NetworkManager::sharedDirector()->lastNetworkResult == 0;
  if (requestId == Request_BuyInapp) m_purchaseOut = false;  // answered, whatever it says
  switch (requestId) {
    case Request_BuyInapp:
    case Request_BuyItem:
    case Request_BuyGold:
      if (!ok) {
        // A refused purchase tells why when the server says so.
        const std::string& reason = NetworkManager::sharedDirector()->lastNetworkErrMsg;
        // The server's reason is used for in-app purchases alone; the other two requests, or an
        // empty reason, get the general message.
        if (requestId == Request_BuyInapp && !reason.empty()) {
          PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, reason);
        } else {
          showMessage(PopupType_Message, 80);
        }
        return;
      }
      answerPurchase(requestId);
      return;
    case Request_RunePack:
    case Request_PartPack: {
      if (!ok) return;
      const bool rune = requestId == Request_RunePack;
      GameUtil::trackUseGem(rune ? 5 : 6);  // eUseGemType_RunePack, eUseGemType_PartPack
      // The selection may have been cleared since the request was sent.
      if (m_selected) refreshItemCard(m_selected);
      engine::SkeletonAnimation* box =
          engine::SkeletonAnimation::createWithFile("boxopen.json", "boxopen.atlas", 0.5f);
      box->setPosition(m_designSize.width / 2, m_designSize.height / 2);
      box->setAnimation(0, rune ? "runepackani" : "meterialpackani", false);
      // Takes away the box of an earlier opening, so that two animations do not lie on top of each
      // other.
      m_darkLayer->removeAllChildrenWithCleanup(true);
      m_darkLayer->addChild(box);
      m_darkLayer->setVisible(true);
      setTouchEnabled(false);
      const float duration = box->getAnimationDuration(rune ? "runepackani" : "meterialpackani");
      // aniEnd() is called at 60 percent of the animation: for one of 2 seconds, after 1.2
      // seconds.
      scheduleOnce([this](float) { aniEnd(); }, duration * 0.6f, "shop_pack_open");
      // The timer may have stopped itself while both packs were free; the opened pack now has to
      // count down again.
      schedule([this](float) { refreshFreePacks(); }, kRefreshKey);
      return;
    }
    default:
      return;
  }
}

// Brings the screen up to date after a successful purchase: the scene's gem label, the bought card
// and the usage counts. With no card selected, the gem label and the closing message remain.
void Basecamp_Shop::answerPurchase(int requestId) {
  if (requestId == Request_BuyInapp) GameUtil::trackPurchase();
  if (CommonScene* scene = CommonLayer::getRunningScene()) {
    if (auto* gems = dynamic_cast<engine::Label*>(scene->getChildByTag(101)))
      gems->setString(std::to_string(m_pGameData->userInfo.getGem()));
  }
  if (engine::Sprite* card = m_selected) {
    card->removeChildByTag(kFirstBuyTag);
    const ShopMenuData* good = goodOf(card);
    // A card without a good gives an empty id, which matches none of the comparisons below.
    const std::string id = good ? good->id : std::string();
    if (id == "price_friend_add") GameUtil::trackUseGem(3);
    if (id == "price_inven_add") GameUtil::trackUseGem(4);
    if (id == "price_rune_inven_add") GameUtil::trackUseGem(12);
    if (m_tab == Tab_Item) refreshItemCard(card);
    if (m_tab == Tab_Starter || m_tab == Tab_Package) {
      // The bought card turns grey at once, without a rebuild of the tab. Its new tag picks the
      // message for the next tap: -1 for the starter, the fresh number of days for a package.
      card->setTag(m_tab == Tab_Starter ? -1 : packageWaitDays(id));
      tint(card, kGrey);
    }
  }
  showMessage(PopupType_Message, 73);
}
