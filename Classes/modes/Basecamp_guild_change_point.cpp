/*
 * Shows a pop-up shop in which the player's g_point buys goods from guildShopList. init builds the
 * frame, the two buttons and a sideways list, then refreshCoinItemBox makes one box for each
 * entry; a box's tag, its place in m_goodsBoxes and its index in the list are the same number and
 * must stay so. A tap stores that number in m_selected and decides whether the trade button is
 * enabled. The button sends the purchase request, and a successful reply repaints the counters and
 * prices without rebuilding the boxes.
 */
#include "modes/Basecamp_guild_change_point.h"

#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::number;
using GuildScreen::ui;

const engine::Rect kListRect(0.0f, 0.0f, 412.0f, 400.0f);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kDark(33, 15, 3);
const engine::Color3B kGold(241, 170, 68);
const engine::Color3B kWhite(255, 255, 255);
// The tallest a monster reward is drawn; higher skeletons are scaled down to it.
constexpr float kMonsterHeight = 60.0f;
constexpr int kInventoryFullText = 56;

// The picture is cut into cells of 9 by 21 starting with '+', and later characters follow in ASCII
// order, so '0', five codes after '+', is the sixth cell.
engine::LabelAtlas* digits(const std::string& text) {
  return engine::LabelAtlas::create(text, "numberset_a.png", 9, 21, '+');
}

// The reward's picture and name; no picture for a kind or an item the tables lack.
engine::Node* rewardPicture(const Json::Value& good, std::string& name) {
  struct Plain {
    int type;
    const char* picture;
    float scale;
    int text;
  };
  // Reward kinds whose picture and name do not depend on reward_item. Kinds 4 and 5 are left out
  // because they look the item up in a data table below.
  static const Plain kPlain[] = {{1, "icon_gold.png", 1.2f, 59},
                                 {2, "arena_bonus_icon_jewel.png", 1.2f, 33},
                                 {3, "icon_social_pt.png", 1.2f, 141},
                                 {6, "rune_img_mini_qustion.png", 0.38f, 125},
                                 {7, "main_icon_stamina.png", 1.2f, 143}};
  const int type = number(good["reward_type"]);
  const int item = number(good["reward_item"]);
  for (const Plain& plain : kPlain) {
    if (plain.type != type) continue;
    engine::Sprite* picture = engine::Sprite::create(plain.picture);
    picture->setScale(plain.scale);
    picture->setPosition(0.0f, 10.0f);
    name = ui(plain.text);
    return picture;
  }
  const DataSheet& sheet = *DataSheet::getInstance();
  if (type == 4) {
    const auto monster = sheet.m_monDataMap.find(item);
    // When the lookup fails, name keeps the caller's empty string, so the box still shows its
    // amount and price but neither picture nor name.
    if (monster == sheet.m_monDataMap.end()) return nullptr;
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithFile(
        monster->second.skeleton + ".json", monster->second.skeleton + ".atlas", 1.0f);
    skeleton->setAnimation(0, "idle1", true);
    const float height = skeleton->getSkeletonBoundingBox().size.height;
    // Only shrinks: a skeleton 120 high gets scale 0.5, one 40 high keeps its size. The comparison
    // also keeps a height of 0 out of the division.
    if (height > kMonsterHeight) skeleton->setScale(kMonsterHeight / height);
    skeleton->setPosition(0.0f, -20.0f);
    name = monster->second.getName();
    return skeleton;
  }
  if (type == 5) {
    const auto part = sheet.m_partDataMap.find(item);
    if (part == sheet.m_partDataMap.end()) return nullptr;
    engine::Sprite* picture = engine::Sprite::create(part->second.part_icon + ".png");
    picture->setPosition(0.0f, 10.0f);
    name = GuildScreen::gameText(part->second.part_nm);
    return picture;
  }
  return nullptr;
}

}  // namespace

Basecamp_guild_change_point* Basecamp_guild_change_point::create() {
  return engine::createAndInit<Basecamp_guild_change_point>();
}

// The order matters: the frame and menu hang on the dim layer, the list hangs on the frame, and
// refreshCoinItemBox at the end uses the list.
bool Basecamp_guild_change_point::init() {
  if (!CommonLayer::init()) return false;
  m_dimLayer = GuildScreen::addDimLayer(this, m_designSize);

  const engine::Vec2 centre(m_designSize.width / 2.0f, m_designSize.height / 2.0f);
  m_frame = GameUtil::makeFrame("capsule_house_coin_pop_up", 420.0f, true);
  m_frame->setPosition(centre);
  m_dimLayer->addChild(m_frame);
  m_menu = engine::Menu::create();
  // With the menu at the origin, its items can be placed in the same coordinates as the frame, as
  // offsets from centre. The menu's z of 1 keeps the buttons above the frame.
  m_menu->setPosition(0.0f, 0.0f);
  m_dimLayer->addChild(m_menu, 1);

  auto pressed = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* close =
      GuildScreen::makeButton("icon_close.png", "", Button_Close, pressed);
  close->setPosition(centre + engine::Vec2(187.0f, 105.0f));
  m_menu->addChild(close);
  engine::MenuItemSprite* trade =
      GuildScreen::makeButton(GameUtil::getFileName2MultiLanguage("capsule_house_trade_button.png"),
                              "", Button_Trade, pressed);
  trade->setPosition(centre + engine::Vec2(0.0f, -95.0f));
  // Nothing is chosen yet; onTouchEnded is where the button gets enabled.
  trade->setEnabled(false);
  m_menu->addChild(trade);

  m_scrollList = ScrollLayer::scrollViewWithRect(kListRect, ScrollLayer::kHorizontal);
  m_scrollList->setScrollBar("empty.png", "scrollbar_width.png");
  m_frame->addChild(m_scrollList, 1);
  refreshCoinItemBox();
  return true;
}

void Basecamp_guild_change_point::onEnter() {
  CommonLayer::onEnter();
  // The layer underneath is made visible so that it shows around the pop-up; there may be none,
  // hence the check.
  if (CommonLayer* below = getPreviousLayer()) below->setVisible(true);
  // Paired with popTouchDisable in onExit. Each push needs its pop, or the top menu's touch state
  // would stay out of balance after the pop-up closes.
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void Basecamp_guild_change_point::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}

void Basecamp_guild_change_point::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The check lets this run before init has made the menu.
  if (m_menu) m_menu->setEnabled(enabled);
}

// Callers use the result without a null check, so the trade item must stay a direct child of
// m_menu under its tag.
engine::MenuItemSprite* Basecamp_guild_change_point::getTradeButton() const {
  return dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(Button_Trade));
}

// An index outside the list, or a list that is no array, gives a shared null value, whose members
// read as null too. A valid result refers into guildShopList itself, so it must not be kept once
// that list is replaced.
const Json::Value& Basecamp_guild_change_point::goods(int index) const {
  static const Json::Value kNone;
  const Json::Value& list = m_pGameData->guildShopList;
  return list.isArray() && index >= 0 && index < static_cast<int>(list.size()) ? list[index]
                                                                               : kNone;
}

// Reaching the limit is enough: 3 of 3 is sold out, 2 of 3 is not, and with a limit of 0 the goods
// are sold out from the start.
bool Basecamp_guild_change_point::soldOut(int index) const {
  return number(goods(index)["cur_cnt"]) >= number(goods(index)["limit_cnt"]);
}

// Having exactly the price is enough: 100 points can buy goods that cost 100.
bool Basecamp_guild_change_point::affordable(int index) const {
  return m_pGameData->userInfo.g_point >= number(goods(index)["goods_price"]);
}

void Basecamp_guild_change_point::refreshCoinItemBox() {
  engine::LayerColor* content = m_scrollList->getContentLayer();
  content->removeAllChildren();
  // The stored pointers belong to the boxes just removed from the content layer, so they must be
  // dropped along with them.
  m_goodsBoxes.clear();
  const Json::Value& list = m_pGameData->guildShopList;
  m_goodsCount = list.isArray() ? static_cast<int>(list.size()) : 0;
  m_scrollList->resumeScrollTimer();
  m_scrollList->setPosition(-208.0f, -80.0f);
  for (int i = 0; i < m_goodsCount; ++i) {
    engine::Node* box = GameUtil::makeFrame("capsule_house_coin_no_choose_box", kBoxWidth, true);
    box->setPosition(65.0f + kBoxStep * i, 90.0f);
    // The index becomes the tag, which onTouchEnded reads back as the selection.
    content->addChild(box, 0, i);
    setCoinItemBox(box, i);
    m_goodsBoxes.push_back(box);
  }
  // Needed after the boxes are built, since setCoinItemBox leaves the counter text empty and the
  // price uncoloured.
  updateCoinItemBox();
  // The scrollable width grows by one step for each box: four goods give four steps, an empty list
  // gives 0.
  m_scrollList->setContentLayerSize(engine::Size(kBoxStep * m_goodsCount, 400.0f));
}

// Builds the parts of a box that stay the same. Those that change later, the name, counter, price
// and selection frame, carry tags so that updateCoinItemBox and onTouchEnded can find them again.
void Basecamp_guild_change_point::setCoinItemBox(engine::Node* box, int index) {
  const Json::Value& good = goods(index);
  std::string name;
  engine::Node* picture = rewardPicture(good, name);
  engine::Label* nameLabel =
      GuildScreen::addLabel(box, name, 12.0f, {0.0f, 66.0f}, {0.5f, 0.5f}, kGold);
  nameLabel->setTag(Box_Name);
  GameUtil::setScale2Width(nameLabel, 110.0f);

  engine::Sprite* counterBack = engine::Sprite::create("guild_shop_time_box.png");
  counterBack->setPosition(0.0f, -40.0f);
  box->addChild(counterBack, 1, Box_Counter);
  const engine::Size back = counterBack->getContentSize();
  GuildScreen::addLabel(counterBack, "", 12.0f, {back.width / 2, back.height / 2}, {0.5f, 0.5f})
      ->setTag(0);

  engine::Node* priceBlock = GameUtil::makeFrame("capsule_house_coin_choose_block", 46.0f, true);
  priceBlock->setPosition(-36.0f, -64.0f);
  box->addChild(priceBlock);
  engine::Sprite* point = engine::Sprite::create("icon_guild_pt.png");
  point->setScale(0.5f);
  point->setPosition(-3.0f, -1.0f);
  priceBlock->addChild(point);
  engine::LabelAtlas* price = digits(std::to_string(number(good["goods_price"])));
  price->setAnchorPoint({0.5f, 0.5f});
  price->setPosition(10.0f, -64.0f);
  // The price hangs on the box rather than on priceBlock, so its tag is found directly from the
  // box; being added later at the same z, it is drawn over the block.
  box->addChild(price, 0, Box_Price);

  engine::LabelAtlas* amount = digits(std::to_string(number(good["reward_value"])));
  amount->setAnchorPoint({0.5f, 0.5f});
  amount->setPosition(0.0f, -25.0f);
  box->addChild(amount);
  if (picture) box->addChild(picture);

  // Each box owns its selection frame from the start, hidden, and a tap merely switches
  // visibility. The z of 2 puts it above the counter.
  engine::Node* selection = makeSelectBox("capsule_house_coin_light_box", kBoxWidth, kBoxHeight);
  selection->setVisible(false);
  box->addChild(selection, 2, Box_Selection);
}

// Repaints every box, not just the one bought, because whether goods are affordable depends on the
// one shared g_point balance.
void Basecamp_guild_change_point::updateCoinItemBox() {
  for (int i = 0; i < static_cast<int>(m_goodsBoxes.size()); ++i) {
    engine::Node* box = m_goodsBoxes[i];
    const Json::Value& good = goods(i);
    const bool out = soldOut(i);
    box->getChildByTag(Box_Name)->setColor(out ? kDark : kGold);
    auto* counter = dynamic_cast<engine::Label*>(box->getChildByTag(Box_Counter)->getChildByTag(0));
    const std::string limit = std::to_string(number(good["limit_cnt"]));
    // The limit is used twice: as the argument of the translated text and after the slash. With 2
    // bought of 5, the line ends in "2/5".
    counter->setString(GuildScreen::gameText(number(good["text_id"]), limit) + " " +
                       std::to_string(number(good["cur_cnt"])) + "/" + limit);
    counter->setColor(out ? kRed : kDark);
    // The label is reused on each repaint, so its size goes back to 12 before it is fitted to the
    // new text.
    counter->setFontSize(12.0f);
    GuildScreen::fitToParent(counter);
    box->getChildByTag(Box_Price)->setColor(affordable(i) ? kWhite : kRed);
  }
}

// Puts together a frame of the given outer size, centred on its node: corners keep their size
// while the sides are stretched between them. With width 120 and corners 10 wide, innerWidth is
// 100 and x is 55, so a corner covers 50 to 60 and ends exactly at the outer edge.
engine::Node* Basecamp_guild_change_point::makeSelectBox(const char* name, float width,
                                                         float height) {
  engine::Node* frame = engine::Node::create();
  const std::string base(name);
  auto piece = [&](const char* suffix) { return engine::Sprite::create(base + suffix); };
  engine::Sprite* corner = piece("_01.png");
  const engine::Size c = corner->getContentSize();
  const float innerWidth = width - 2.0f * c.width;
  const float innerHeight = height - 2.0f * c.height;
  const float x = (innerWidth + c.width) / 2.0f;
  const float y = (innerHeight + c.height) / 2.0f;
  corner->setPosition(-x, y);
  frame->addChild(corner);
  // The other three corners share one picture: sx and sy choose the corner, and the flips turn the
  // picture to face it. In order they are top right, bottom left and bottom right.
  const struct {
    float sx, sy;
    bool flipX, flipY;
  } others[] = {{1, 1, true, false}, {-1, -1, false, true}, {1, -1, true, true}};
  for (const auto& other : others) {
    engine::Sprite* copy = piece("_04.png");
    copy->setFlippedX(other.flipX);
    copy->setFlippedY(other.flipY);
    copy->setPosition(x * other.sx, y * other.sy);
    frame->addChild(copy);
  }
  // One pass places a horizontal and a vertical side: 1 gives the top and the right, -1 the bottom
  // and the left. Flipping lets one picture serve both opposite sides.
  for (float side : {1.0f, -1.0f}) {
    engine::Sprite* edge = piece("_02.png");
    const float w = edge->getContentSize().width;
    // An edge 5 wide over an inner width of 100 is stretched 20 times; a picture without width is
    // left unscaled to avoid dividing by zero.
    if (w > 0.0f) edge->setScaleX(innerWidth / w);
    edge->setFlippedY(side < 0.0f);
    edge->setPosition(0.0f, y * side);
    frame->addChild(edge);
    engine::Sprite* upright = piece("_03.png");
    const float h = upright->getContentSize().height;
    if (h > 0.0f) upright->setScaleY(innerHeight / h);
    upright->setFlippedX(side > 0.0f);
    upright->setPosition(x * side, 0.0f);
    frame->addChild(upright);
  }
  return frame;
}

// Both menu buttons arrive here and are told apart by tag. A trade goes on only with a selection,
// as -1 means that no box is chosen.
void Basecamp_guild_change_point::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  if (button->getTag() == Button_Close) {
    close();
    return;
  }
  if (button->getTag() != Button_Trade || m_selected < 0) return;
  const Json::Value& good = goods(m_selected);
  // A monster reward needs a free place in the monster inventory, so a full one ends the trade
  // with a message before any request is sent.
  if (number(good["reward_type"]) == 4 && MonsterManager::sharedDirector()->isMonsterInvenFull()) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, ui(kInventoryFullText));
    return;
  }
  Json::Value body(Json::objectValue);
  // The request names the goods by id, not by list position. Neither points nor counters change
  // here; the display waits for callback_network.
  body["goods_id"] = number(good["goods_id"]);
  send_network(Request_GuildShopBuy, 0, body);
}

bool Basecamp_guild_change_point::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_scrollList, touch);
  // Accepting every touch makes the later move and end events of that touch arrive here too.
  return true;
}

void Basecamp_guild_change_point::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

void Basecamp_guild_change_point::onTouchEnded(engine::Touch* touch) {
  // When the list helper does not report a tap, the earlier selection and the button state stay as
  // they were.
  if (!m_listTouch.ended(touch)) return;
  m_selected = -1;
  getTradeButton()->setEnabled(false);
  // All highlights are cleared in a loop of their own because the search below stops at the first
  // hit. A tap beside every box therefore ends with no selection and the trade button disabled.
  for (engine::Node* box : m_goodsBoxes) box->getChildByTag(Box_Selection)->setVisible(false);
  for (engine::Node* box : m_goodsBoxes) {
    // In the box's own space the origin is its middle, so the limits are half the width and height
    // on either side; a point exactly on the edge counts as a hit.
    const engine::Vec2 local = box->convertToNodeSpace(touch->getLocation());
    if (local.x < -kBoxWidth / 2 || local.x > kBoxWidth / 2 || local.y < -kBoxHeight / 2 ||
        local.y > kBoxHeight / 2)
      continue;
    SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
    box->getChildByTag(Box_Selection)->setVisible(true);
    m_selected = box->getTag();
    // The button depends on both conditions, so goods that are too dear or sold out can be
    // highlighted but not traded.
    getTradeButton()->setEnabled(affordable(m_selected) && !soldOut(m_selected));
    break;
  }
}

void Basecamp_guild_change_point::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  if (requestId != Request_GuildShopBuy) return;
  // A failed purchase leaves the boxes and the button unchanged, so the same selection can be
  // tried again.
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  updateCoinItemBox();
  // The highlight and m_selected remain, but another purchase needs a new tap, which checks price
  // and limit against the current values.
  getTradeButton()->setEnabled(false);
}

void Basecamp_guild_change_point::callback_allTouchEnable(bool enabled) {
  setTouchEnabled(enabled);
}
