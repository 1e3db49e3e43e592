/*
 * Shows the offers in GameData's coinShopList as a scrolling row of boxes, lets the player select
 * one by tapping and sends requests to buy it or to refresh the row. A box's tag, its place in
 * m_boxes and the tag of its time label are all the offer's index, which ties the nodes to the
 * list. Taps set m_selected, enableExchange decides from it whether the exchange button works, and
 * a scheduled update disables that button when the selected offer runs out. Successful replies
 * arrive in callback_network, which alters the boxes in place after a purchase and rebuilds them
 * after a refresh. The ids last shown are kept in UserDefault to tell which offers are new.
 */
#include "basecamp/BasecampGotchaChangeCoin.h"

#include "basecamp/GotchaPopupFrame.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kFullText = 56;
constexpr int kMonsterReward = 4;
constexpr int kPartReward = 5;
// Tags of children within one box. They share the box with kSelectTag, kNewTag, kCoinCountTag and
// kSoldTag from the header, so a new one must avoid 0, 3, 5 and 6 as well.
constexpr int kTitleTag = 1;
constexpr int kPriceFrameTag = 2;
constexpr int kTimeTag = 4;
// Width and height also give the size of the selection frame and of the tap area, so the three
// stay in step.
constexpr float kBoxWidth = 120.0f;
constexpr float kBoxHeight = 155.0f;
// Leaves a gap of 5 between boxes 120 wide, so the tap areas of neighbours do not overlap.
constexpr float kBoxStep = 125.0f;
const char* const kCountdownKey = "coin_countdown";
const engine::Color3B kSoldTitle(33, 15, 3);
const engine::Color3B kOpenTitle(241, 170, 68);
const engine::Color3B kGrey(100, 100, 100);

// Key under which the goods ids of the last row shown are stored as a comma-separated list.
std::string storedKey() { return GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods); }

// 3661 seconds become 01:01:01. Hours keep counting past a day, so 90000 seconds become 25:00:00.
std::string timeText(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// The sold look is a different set of frame pictures, which is why updateCoinItemBox replaces the
// whole node after a purchase.
engine::Node* priceFrame(bool sold) {
  engine::Node* frame = GameUtil::makeFrame(
      sold ? "capsule_house_coin_no_choose_block" : "capsule_house_coin_choose_block", 46, true);
  engine::Sprite* coin = engine::Sprite::create("eCollection_Strange_Coin_icon.png");
  coin->setScale(0.5f);
  coin->setPosition(-3, -1);
  frame->addChild(coin);
  frame->setPosition(-36, -64);
  return frame;
}

// The animation plays once without looping. Boxes built for an offer already sold use "exch_stop",
// and a purchase made while the popup is open uses "exch".
engine::SkeletonAnimation* soldMark(const char* animation) {
  engine::SkeletonAnimation* mark =
      engine::SkeletonAnimation::createWithFile("exchangedaily.json", "exchangedaily.atlas", 0.5f);
  mark->setSkin(GameUtil::getFileName2MultiLanguage("exch"));
  mark->setAnimation(0, animation, false);
  mark->setPosition(0, 10);
  return mark;
}

}  // namespace

BasecampGotchaChangeCoin* BasecampGotchaChangeCoin::create() {
  return engine::createAndInit<BasecampGotchaChangeCoin>();
}

BasecampGotchaChangeCoin::~BasecampGotchaChangeCoin() = default;

// The stored seconds count from the moment the list was received, so the time passed since then is
// taken off: 600 with 250 elapsed leaves 350, and with 700 elapsed leaves 0. A clock that runs
// behind the receipt time counts as 0 elapsed, so the result never exceeds the stored value.
int BasecampGotchaChangeCoin::remainingSeconds(const coinShopData& offer) {
  if (offer.goods_remain_sec < 1) return 0;
  const int elapsed = CountdownClock::nowSeconds() - GameData::sharedDirector()->coinShopRecvTime;
  return std::max(0, offer.goods_remain_sec - std::max(0, elapsed));
}

bool BasecampGotchaChangeCoin::init() {
  if (!CommonLayer::init()) return false;
  GotchaPopupFrame popup(this, "capsule_house_coin_pop_up", 420);
  m_frame = popup.frame();
  m_menu = popup.menu();
  auto callback = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  popup.addButton("icon_close.png", false, engine::Vec2(187, 105), Button_Close, callback);
  // Starts disabled because nothing is selected yet; enableExchange turns it on after a tap.
  popup
      .addButton("capsule_house_trade_button.png", true, engine::Vec2(0, -95), Button_Exchange,
                 callback)
      ->setEnabled(false);

  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton(GameUtil::getFileName2MultiLanguage("capsule_house_refreshcoin.png"), "",
                         &normal, &pressed, &disabled);
  const std::string price = std::to_string(m_pGameData->quellmarkDataInfo.coin_shop_refresh_price);
  // Each of the three faces is a sprite of its own and needs its own price label. The label is
  // greyed on the pressed and disabled faces.
  for (engine::Sprite* face : {normal, pressed, disabled}) {
    engine::LabelAtlas* label = engine::LabelAtlas::create(price, "numberset_a.png", 9, 21, '+');
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(70, 18);
    if (face != normal) label->setColor(kGrey);
    face->addChild(label);
  }
  auto* refresh = engine::MenuItemSprite::create(normal, pressed, disabled, callback);
  refresh->setPosition(m_frame->getPosition() + engine::Vec2(140, -95));
  m_menu->addChild(refresh, 0, Button_Refresh);
  // Has to follow the addChild above, since it looks the button up in the menu by its tag.
  updateRefreshButton();

  m_scroll =
      ScrollLayer::scrollViewWithRect(engine::Rect(0, 0, 412, 400), ScrollLayer::kHorizontal);
  m_scroll->setScrollBar("empty.png", "scrollbar_width.png");
  m_frame->addChild(m_scroll, 1);
  // Comes last because it fills the content layer of m_scroll.
  refreshCoinItemBox();
  return true;
}

engine::MenuItemSprite* BasecampGotchaChangeCoin::getButton(int tag) const {
  return static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

// An index out of range, including the -1 of an empty selection, gives null, so updateCoinItemBox
// can pass m_selected without checking it.
engine::Node* BasecampGotchaChangeCoin::getBox(int index) const {
  return index >= 0 && index < static_cast<int>(m_boxes.size()) ? m_boxes[index] : nullptr;
}

// Rebuilds the row from the current list and then stores its ids. It leaves m_selected alone, so a
// caller that replaces the list has to reset the selection itself.
void BasecampGotchaChangeCoin::refreshCoinItemBox() {
  // m_boxes and m_countdowns hold plain pointers to the nodes removed here and must be emptied
  // along with them, or later updates would reach dead nodes.
  m_scroll->getContentLayer()->removeAllChildrenWithCleanup(true);
  m_boxes.clear();
  m_countdowns.clear();
  m_scroll->setPosition(-208, -80);
  const auto& offers = m_pGameData->coinShopList;
  m_offerCount = static_cast<int>(offers.size());
  for (int i = 0; i < m_offerCount; ++i) {
    engine::Node* box = GameUtil::makeFrame("capsule_house_coin_no_choose_box", kBoxWidth, true);
    // Box centres fall at x 65, 190, 315 and so on.
    box->setPosition(65 + kBoxStep * static_cast<float>(i), 90);
    m_scroll->getContentLayer()->addChild(box, 0, i);
    m_boxes.push_back(box);
    setCoinItemBox(box, i);
  }
  // Four offers make the content 500 wide, more than the 412 of the view, so the row can be
  // scrolled.
  m_scroll->setContentLayerSize(engine::Size(kBoxStep * static_cast<float>(m_offerCount), 400));
  // Stored only after the loop, because setCoinItemBox compares against the previous list; stored
  // earlier, no offer would count as new. Offers 7, 12 and 15 are saved as "7,12,15".
  std::string ids;
  for (const coinShopData& offer : offers) {
    if (!ids.empty()) ids += ",";
    ids += std::to_string(offer.goods_id);
  }
  auto* stored = engine::UserDefault::getInstance();
  stored->setStringForKey(storedKey(), ids);
  stored->flush();
}

// Fills an empty box for the offer at index. It appends to m_countdowns and adds tagged children,
// so it must run once per box, after refreshCoinItemBox has cleared the old ones.
void BasecampGotchaChangeCoin::setCoinItemBox(engine::Node* box, int index) {
  const coinShopData& offer = m_pGameData->coinShopList[index];
  std::set<std::string> seen;
  for (const std::string& id :
       GameUtil::split(engine::UserDefault::getInstance()->getStringForKey(storedKey()), ',')) {
    seen.insert(id);
  }
  // New means that the id was not in the row stored last time.
  const bool fresh = !seen.count(std::to_string(offer.goods_id));
  TextManager* texts = TextManager::sharedDirector();

  engine::Label* title = engine::Label::createWithTTF("", currentLanguageFont(), 12);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(0, 66);
  box->addChild(title, 1, kTitleTag);
  const bool sold = offer.sold_yn != 0;
  // A sold offer gets the sold mark and never the new mark, even if its id was not seen before.
  if (sold) {
    title->setColor(kSoldTitle);
    box->addChild(soldMark("exch_stop"), 1, kSoldTag);
  } else {
    title->setColor(kOpenTitle);
    if (fresh) {
      engine::Sprite* mark = engine::Sprite::create("capsule_house_coin_new.png");
      mark->setPosition(-32, 45);
      box->addChild(mark, 1, kNewTag);
    }
  }
  engine::Sprite* timeBack = engine::Sprite::create("shop_jewelry_number.png");
  timeBack->setPosition(0, -40);
  box->addChild(timeBack, 1, kTimeTag);
  engine::Label* time =
      engine::Label::createWithTTF(timeText(remainingSeconds(offer)), currentLanguageFont(), 12);
  time->setAnchorPoint({0.5f, 0.5f});
  time->setColor(kSoldTitle);
  time->setPosition(timeBack->getContentSize().width / 2, timeBack->getContentSize().height / 2);
  // updateCountdowns finds the offer through this tag.
  time->setTag(index);
  timeBack->addChild(time);
  m_countdowns.push_back(time);
  box->addChild(priceFrame(sold), 0, kPriceFrameTag);

  const int coins = m_pGameData->getSpecialCoinCnt();
  engine::LabelAtlas* count =
      engine::LabelAtlas::create(std::to_string(coins) + "/" + std::to_string(offer.goods_price),
                                 "numberset_a.png", 9, 21, '+');
  count->setAnchorPoint({0.5f, 0.5f});
  count->setPosition(10, -64);
  // Red only when the coins fall short: 5/5 is white and 4/5 is red.
  count->setColor(coins < offer.goods_price ? engine::Color3B(255, 0, 0)
                                            : engine::Color3B(255, 255, 255));
  box->addChild(count, 1, kCoinCountTag);
  engine::LabelAtlas* amount =
      engine::LabelAtlas::create(std::to_string(offer.reward_value), "numberset_a.png", 9, 21, '+');
  amount->setAnchorPoint({0.5f, 0.5f});
  amount->setPosition(box->getContentSize().width, -25);
  box->addChild(amount, 1);

  // Picture, scale and text id for a reward type. The table is indexed by reward_type; entries
  // without a picture are skipped, and types 4 and 5 never reach it because they take their look
  // from the data tables.
  struct Look {
    const char* picture;
    float scale;
    int text;
  };
  static const Look kLooks[8] = {{nullptr, 0, 0},
                                 {"icon_gold.png", 1.2f, 59},
                                 {"arena_bonus_icon_jewel.png", 1.2f, 33},
                                 {"icon_social_pt.png", 1.2f, 141},
                                 {nullptr, 1.0f, 0},
                                 {nullptr, 1.0f, 0},
                                 {"rune_img_mini_qustion.png", 0.38f, 125},
                                 {"main_icon_stamina.png", 1.2f, 143}};
  const int type = offer.reward_type;
  const DataSheet* tables = DataSheet::getInstance();
  if (type == kMonsterReward) {
    // An id with no row in the table leaves the box without picture and title, but the price, time
    // and countdown still work.
    const auto row = tables->m_monDataMap.find(offer.reward_item);
    if (row != tables->m_monDataMap.end()) {
      engine::SkeletonAnimation* monster = engine::SkeletonAnimation::createWithFile(
          row->second.skeleton + ".json", row->second.skeleton + ".atlas", 1.0f);
      monster->setAnimation(0, "idle1", true);
      const float height = monster->getContentSize().height;
      // Only tall monsters are shrunk: a height of 120 gets scale 0.5, and 60 or less stays as it
      // is.
      if (height > 60) monster->setScale(60 / height);
      monster->setPosition(0, -20);
      box->addChild(monster, 0);
      title->setString(row->second.getName());
    }
  } else if (type == kPartReward) {
    const auto row = tables->m_partDataMap.find(offer.reward_item);
    if (row != tables->m_partDataMap.end()) {
      engine::Sprite* part = engine::Sprite::create(row->second.part_icon + ".png");
      part->setPosition(0, 10);
      box->addChild(part, 0);
      title->setString(texts->getText(TextKind_Text, row->second.part_nm));
    }
  } else if (type >= 1 && type <= 7 && kLooks[type].picture) {
    engine::Sprite* picture = engine::Sprite::create(kLooks[type].picture);
    picture->setScale(kLooks[type].scale);
    picture->setPosition(0, 10);
    box->addChild(picture, 0);
    title->setString(texts->getText(TextKind_UI, kLooks[type].text));
  }
  // Fits the title to the box, so it has to wait until one of the branches above has set the text.
  GameUtil::setScale2Width(title, 110);

  engine::Node* select = makeSelectBox("capsule_house_coin_light_box", kBoxWidth, kBoxHeight);
  // Every box carries its own hidden selection frame; onTouchEnded only switches the visibility.
  select->setVisible(false);
  box->addChild(select, 2, kSelectTag);
}

// Assembles a hollow frame around the origin from four corners and four edges. Picture 01 is the
// top left corner, 04 the other three, 02 the top and bottom, 03 the sides; negative scales mirror
// a picture into its place.
engine::Node* BasecampGotchaChangeCoin::makeSelectBox(const char* name, float width, float height) {
  engine::Node* frame = engine::Node::create();
  char file[128];
  // Puts the frame's name into the format to get the file name, then adds the sprite. The buffer
  // is shared by the calls, so its content holds only until the next piece.
  auto piece = [&](const char* format, float x, float y, float scaleX, float scaleY) {
    std::snprintf(file, sizeof file, format, name);
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(x, y);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    frame->addChild(sprite);
    return sprite;
  };
  const float x = width / 2;
  const float y = height / 2;
  // Placed roughly at first, because its size is needed to move it inward by half and becomes
  // known only once the sprite exists.
  engine::Sprite* corner = piece("%s_01.png", -x, y, 1, 1);
  const engine::Size c = corner->getContentSize();
  corner->setPosition(-x + c.width / 2, y - c.height / 2);
  piece("%s_04.png", x - c.width / 2, y - c.height / 2, -1, 1);
  piece("%s_04.png", -x + c.width / 2, -y + c.height / 2, 1, -1);
  piece("%s_04.png", x - c.width / 2, -y + c.height / 2, -1, -1);
  // With a width of 120 and corners 20 wide, 80 remain for the edge, and a picture 10 wide is
  // stretched by 8. The limit of 0 keeps a frame smaller than its corners from getting negative
  // scales, which would mirror the edges.
  const float edgeWidth = std::max(0.0f, width - 2 * c.width);
  const float edgeHeight = std::max(0.0f, height - 2 * c.height);
  engine::Sprite* top = piece("%s_02.png", 0, y - c.height / 2, 1, 1);
  // The check avoids a division by zero; an edge picture without width keeps scale 1.
  if (top->getContentSize().width > 0) top->setScaleX(edgeWidth / top->getContentSize().width);
  // Takes over the stretch computed for the top edge, so it must come after it; the right side
  // does the same with the left.
  engine::Sprite* bottom = piece("%s_02.png", 0, -y + c.height / 2, top->getScaleX(), -1);
  (void)bottom;
  engine::Sprite* left = piece("%s_03.png", -x + c.width / 2, 0, 1, 1);
  if (left->getContentSize().height > 0)
    left->setScaleY(edgeHeight / left->getContentSize().height);
  piece("%s_03.png", x - c.width / 2, 0, -1, left->getScaleY());
  return frame;
}

void BasecampGotchaChangeCoin::onEnter() {
  CommonLayer::onEnter();
  // Entering starts without a selection, and the countdown runs only between onEnter and onExit.
  m_selected = -1;
  MenuTopUi::sharedDirector()->pushTouchDisable();
  schedule([this](float) { updateCountdowns(); }, kCountdownKey);
}

void BasecampGotchaChangeCoin::onExit() {
  unschedule(kCountdownKey);
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}

// Refreshes the times in place. It can disable the exchange button when the selected offer expires
// but never enables it, which is left to enableExchange.
void BasecampGotchaChangeCoin::updateCountdowns() {
  const auto& offers = m_pGameData->coinShopList;
  for (engine::Label* label : m_countdowns) {
    const int index = label->getTag();
    // Skips labels whose offer no longer exists, in case the list has become shorter than the row
    // of boxes.
    if (index < 0 || index >= static_cast<int>(offers.size())) continue;
    label->setString(timeText(remainingSeconds(offers[index])));
  }
  if (m_selected >= 0 && m_selected < static_cast<int>(offers.size()) &&
      remainingSeconds(offers[m_selected]) == 0) {
    getButton(Button_Exchange)->setEnabled(false);
  }
}

// Coins equal to the refresh price are enough. Called again after each successful purchase or
// refresh, since both can change the balance.
void BasecampGotchaChangeCoin::updateRefreshButton() {
  getButton(Button_Refresh)
      ->setEnabled(m_pGameData->getSpecialCoinCnt() >=
                   m_pGameData->quellmarkDataInfo.coin_shop_refresh_price);
}

bool BasecampGotchaChangeCoin::onTouchBegan(engine::Touch* touch) {
  // Every touch counts as a tap until onTouchMoved sees it scroll.
  m_scrolled = false;
  m_scroll->touchBegan(touch->getLocation());
  return true;
}

void BasecampGotchaChangeCoin::onTouchMoved(engine::Touch* touch) {
  // A false result marks the whole touch as a scroll, and later moves cannot turn it back into a
  // tap.
  if (!m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation())) m_scrolled = true;
}

void BasecampGotchaChangeCoin::onTouchEnded(engine::Touch* touch) {
  // touchEnded stands first so that the scroll layer hears of the end of every touch, even one
  // already known to be a scroll.
  if (m_scroll->touchEnded(touch->getLocation(), touch->getPreviousLocation()) || m_scrolled)
    return;
  // The old selection is dropped before the search, so a tap beside the boxes leaves nothing
  // selected and the exchange button disabled.
  getButton(Button_Exchange)->setEnabled(false);
  m_selected = -1;
  for (engine::Node* box : m_boxes) {
    box->getChildByTag(kSelectTag)->setVisible(false);
    const engine::Vec2 local = box->convertToNodeSpace(touch->getLocation());
    // Local coordinates are measured from the middle of the box, so half the size is the limit:
    // (50, -70) hits, while (61, 0) misses. The loop goes on after a hit, because the remaining
    // boxes still need their selection frames hidden.
    if (std::abs(local.x) > kBoxWidth / 2 || std::abs(local.y) > kBoxHeight / 2) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    box->getChildByTag(kSelectTag)->setVisible(true);
    m_selected = box->getTag();
  }
  enableExchange();
}

// Without a valid selection it returns without touching the button, so the caller has to disable
// it beforehand.
void BasecampGotchaChangeCoin::enableExchange() {
  const auto& offers = m_pGameData->coinShopList;
  if (m_selected < 0 || m_selected >= static_cast<int>(offers.size())) return;
  const coinShopData& offer = offers[m_selected];
  // Needs an unsold offer, enough coins and time left. Sold is read from the mark on the box,
  // which updateCoinItemBox adds right after a purchase, and not from the offer's own field.
  getButton(Button_Exchange)
      ->setEnabled(!m_boxes[m_selected]->getChildByTag(kSoldTag) &&
                   m_pGameData->getSpecialCoinCnt() >= offer.goods_price &&
                   offer.goods_remain_sec >= 1 && remainingSeconds(offer) > 0);
}

void BasecampGotchaChangeCoin::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampGotchaChangeCoin::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  const auto& offers = m_pGameData->coinShopList;
  switch (static_cast<engine::Node*>(sender)->getTag()) {
    case Button_Close:
      close();
      break;
    case Button_Exchange: {
      // The index is checked again at the tap, because it is about to be used on the current list.
      if (m_selected < 0 || m_selected >= static_cast<int>(offers.size())) return;
      const coinShopData& offer = offers[m_selected];
      // Only monsters take up room in the monster inventory, so other rewards can be bought while
      // it is full.
      if (offer.reward_type == kMonsterReward &&
          MonsterManager::sharedDirector()->isMonsterInvenFull()) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            TextManager::sharedDirector()->getText(TextKind_UI, kFullText));
        return;
      }
      Json::Value body(Json::objectValue);
      // The offer is named by its goods id and not by its index in the row.
      body["goods_id"] = offer.goods_id;
      send_network(Request_CoinShopBuy, 0, body);
      break;
    }
    case Button_Refresh:
      send_network(Request_CoinShopRefresh, 0, Json::Value());
      break;
    default:
      break;
  }
}

// Changes the existing boxes instead of rebuilding them, which keeps the scroll position. The coin
// count is updated on every box, as the balance is shared; the sold look goes to one box only.
void BasecampGotchaChangeCoin::updateCoinItemBox() {
  const auto& offers = m_pGameData->coinShopList;
  const int coins = m_pGameData->getSpecialCoinCnt();
  for (size_t i = 0; i < m_boxes.size() && i < offers.size(); ++i) {
    auto* count = static_cast<engine::LabelAtlas*>(m_boxes[i]->getChildByTag(kCoinCountTag));
    count->setString(std::to_string(coins) + "/" + std::to_string(offers[i].goods_price));
    count->setColor(coins < offers[i].goods_price ? engine::Color3B(255, 0, 0)
                                                  : engine::Color3B(255, 255, 255));
  }
  // The box bought is found through m_selected, so the selection must still stand when the reply
  // is handled.
  engine::Node* box = getBox(m_selected);
  if (!box) return;
  static_cast<engine::Label*>(box->getChildByTag(kTitleTag))->setColor(kSoldTitle);
  box->removeChildByTag(kPriceFrameTag);
  box->addChild(priceFrame(true), 0, kPriceFrameTag);
  // The check prevents a second mark on a box that already has one.
  if (!box->getChildByTag(kSoldTag)) box->addChild(soldMark("exch"), 1, kSoldTag);
  box->removeChildByTag(kNewTag);
}

void BasecampGotchaChangeCoin::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // A failed request leaves boxes, selection and buttons as they were.
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  if (requestId == Request_CoinShopBuy) {
    updateCoinItemBox();
  } else if (requestId == Request_CoinShopRefresh) {
    auto* stored = engine::UserDefault::getInstance();
    // The old ids are overwritten before the rebuild, so an offer that returns in the refreshed
    // row can be marked as new again.
    stored->setStringForKey(storedKey(), "");
    stored->flush();
    // The old index would point at an unrelated offer in the new row.
    m_selected = -1;
    refreshCoinItemBox();
  } else {
    return;
  }
  // Right after both requests: the offer just bought is sold, and a refreshed row has no
  // selection.
  getButton(Button_Exchange)->setEnabled(false);
  updateRefreshButton();
}
