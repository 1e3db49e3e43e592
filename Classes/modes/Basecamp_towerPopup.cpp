/*
 * Shows one of two boards in a scrolling list on a picture that grows into view. init builds the
 * parts that stay, then setBoardType swaps the title and the rows, and can be called again later
 * to change boards. Both boards read their data from GameData and share addRow for the bar and
 * floor number, adding their own details on top. Rows are tagged with their index from the top,
 * which is how getRow finds them. Closing removes the popup and hands touch back to the parent
 * layer.
 */
#include "modes/Basecamp_towerPopup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/BoardLabel.h"
#include "modes/TowerFloors.h"
#include "modes/TowerRewardLook.h"

namespace {

constexpr float kScaleInSeconds = 0.2f;
// Gap left of each bar, and also above the first one.
constexpr float kBarInset = 5.0f;
constexpr float kRowMiddle = 22.0f;
constexpr float kTextFitWidth = 160.0f;
constexpr float kNicknameFitWidth = 110.0f;
// In the coordinates of the popup picture, like the close button and title positions below, so all
// of them scale with it.
const engine::Rect kListRect(5.0f, 24.0f, 298.0f, 220.0f);
const engine::Vec2 kClosePosition(283.0f, 276.0f);
constexpr float kTitleY = 277.0f;
const engine::Color3B kStageColor(255, 222, 173);
const engine::Color3B kFloorColor(255, 248, 220);
const engine::Color3B kLevelColor(255, 255, 0);

}  // namespace

Basecamp_towerPopup* Basecamp_towerPopup::create(bool hard, int board) {
  auto* popup = new Basecamp_towerPopup();
  return engine::autoreleasedOrNull(popup, popup->init(hard, board));
}

// Order matters: the menu has to exist before setTouchEnabled so that it is switched along with
// the layer, and the picture and list before setBoardType, which fills them. A picture that cannot
// be loaded ends the set-up, and create then returns null.
bool Basecamp_towerPopup::init(bool hard, int board) {
  if (!Layer::init()) return false;
  engine::Director* director = engine::Director::getInstance();
  const engine::Size win = director->getWinSize();
  addChild(engine::LayerColor::create(engine::Color4B(10, 10, 10, 100)));

  m_picture = engine::Sprite::create("ui_tower_popup.png");
  if (!m_picture) return false;
  m_picture->setAnchorPoint({0.5f, 0.5f});
  m_picture->setPosition(win.width / 2.0f, win.height / 2.0f);
  // Starts at nothing and eases out to full size. The final scale follows the window width: 1280
  // at a content scale factor of 1 gives 1.0, and 960 gives 0.75.
  m_picture->setScale(0.0f);
  m_picture->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(
      kScaleInSeconds, win.width / 1280.0f * director->getContentScaleFactor())));
  addChild(m_picture, 2);
  setContentSize(m_picture->getContentSize());

  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_picture->addChild(m_menu, 1);
  engine::MenuItemSprite* close = engine::MenuItemSprite::create(
      engine::Sprite::create("icon_close.png"), engine::Sprite::create("icon_close.png"), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  close->setTag(Tag_Close);
  close->setPosition(kClosePosition);
  m_menu->addChild(close);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  m_list.create(m_picture, kListRect);

  m_black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
  m_black->setVisible(false);
  addChild(m_black, 1);
  setBoardType(hard, board);
  return true;
}

// Any value other than Board_Ranking shows the rewards, and the ranking ignores `hard`. The old
// title and rows go first; rows left behind would overlap the new ones and share their tags, so
// getRow could return a stale one.
void Basecamp_towerPopup::setBoardType(bool hard, int board) {
  if (m_title) m_title->removeFromParent();
  m_title = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(
      board == Board_Ranking ? "ui_tower_txt_ranking.png" : "ui_tower_txt_reward.png"));
  m_title->setPosition(m_picture->getContentSize().width / 2.0f, kTitleY);
  m_picture->addChild(m_title);
  if (ScrollLayer* view = m_list.view()) view->getContentLayer()->removeAllChildren();
  if (board == Board_Ranking) {
    setRankingBoard();
  } else {
    setRewardBoard(hard);
  }
  if (ScrollLayer* view = m_list.view()) view->resumeScrollTimer();
}

// Looks the row up by the tag addRow gave it, so it depends on the indexes running from 0 without
// gaps.
engine::Node* Basecamp_towerPopup::getRow(int index) const {
  ScrollLayer* view = m_list.view();
  return view ? view->getContentLayer()->getChildByTag(index) : nullptr;
}

// The bar hangs from its top left corner, so `height` must be the content height already set for
// the list. Row 0 has its top at height - 5 and row 2 at height - 5 - 96. The number is drawn as
// passed in; callers convert it from the tower number first.
engine::Sprite* Basecamp_towerPopup::addRow(int index, float height, int shownFloor) {
  engine::Sprite* bar = engine::Sprite::create("ui_tower_listbar.png");
  bar->setAnchorPoint({0.0f, 1.0f});
  bar->setPosition(kBarInset, height - kBarInset - kRowHeight * static_cast<float>(index));
  m_list.view()->getContentLayer()->addChild(bar, 0, index);
  engine::Sprite* cut = engine::Sprite::create("ui_tower_cut.png");
  cut->setAnchorPoint({0.0f, 0.0f});
  cut->setPosition(225.0f, 3.0f);
  bar->addChild(cut);
  engine::Label* stage = BoardLabel::create("stage", 13, {0.5f, 0.5f}, {254.0f, 30.0f});
  stage->setColor(kStageColor);
  bar->addChild(stage);
  engine::Label* floor =
      BoardLabel::create(std::to_string(shownFloor), 15, {0.5f, 0.5f}, {254.0f, 13.0f});
  floor->setColor(kFloorColor);
  bar->addChild(floor, 0, Row_Floor);
  return bar;
}

// Goes through the rewards twice: the content height has to be known before a row can be placed
// from the top, so the matching ones are counted first. Three matches ask for a height of 144.
void Basecamp_towerPopup::setRewardBoard(bool hard) {
  const auto inShownTower = [hard](const TowerRewardInfo& reward) {
    return hard ? reward.tower_no >= TowerFloors::kHardFirstFloor
                : reward.tower_no < TowerFloors::kHardFirstFloor;
  };
  const auto& rewards = GameData::sharedDirector()->towerRewards;
  int count = 0;
  for (const auto& entry : rewards) {
    if (inShownTower(entry.second)) ++count;
  }
  ScrollLayer* view = m_list.view();
  view->setContentLayerSize(engine::Size(kListRect.size.width, kRowHeight * count));
  // Read back from the list instead of reusing the requested size, so the rows hang from the
  // height the content layer really has.
  const float height = view->getContentLayerSize().height;
  int index = 0;
  for (const auto& entry : rewards) {
    // The index advances only for rewards of the shown tower, which leaves no gaps between rows.
    // Their order is that of the reward container.
    if (inShownTower(entry.second)) addRewardRow(index++, height, entry.second, hard);
  }
}

void Basecamp_towerPopup::addRewardRow(int index, float height, const TowerRewardInfo& reward,
                                       bool hard) {
  engine::Sprite* bar = addRow(index, height, TowerFloors::shownNumber(reward.tower_no, hard));
  const engine::Vec2 boxAt(31.0f, kRowMiddle);
  engine::Sprite* box = engine::Sprite::create("arena_reward_box.png");
  box->setScale(0.8f);
  box->setPosition(boxAt);
  bar->addChild(box);
  engine::Node* picture = TowerRewardLook::picture(
      reward.reward_type, reward.reward_item, reward.reward_grade, TowerRewardLook::Place::List);
  // A reward may come without a picture; the row then keeps its empty box and has no Row_Picture
  // child.
  if (picture) {
    picture->setPosition(boxAt);
    bar->addChild(picture, 1, Row_Picture);
  }
  const std::string text = TowerRewardLook::listText(reward.reward_type, reward.reward_item,
                                                     reward.reward_value, reward.reward_grade);
  // With no text the row ends here, complete but for its Row_Text child.
  if (text.empty()) return;
  engine::Label* label = BoardLabel::create(text, 15, {0.0f, 0.5f}, {65.0f, kRowMiddle});
  BoardLabel::fitWidth(label, kTextFitWidth);
  bar->addChild(label, 0, Row_Text);
}

// The content is at least kRankingLeastHeight high: three entries need 144 but get 240, while six
// get their full 288. Rows hang from the top, so a short ranking leaves its free space at the
// bottom.
void Basecamp_towerPopup::setRankingBoard() {
  const auto& ranks = GameData::sharedDirector()->towerRank;
  ScrollLayer* view = m_list.view();
  view->setContentLayerSize(
      engine::Size(kListRect.size.width,
                   std::max(kRankingLeastHeight, kRowHeight * static_cast<float>(ranks.size()))));
  const float height = view->getContentLayerSize().height;
  for (size_t i = 0; i < ranks.size(); ++i) addRankingRow(static_cast<int>(i), height, ranks[i]);
}

// Unlike the reward board, one ranking can mix both towers, so each entry's own tower number
// decides how its floor is numbered and which badge it gets.
void Basecamp_towerPopup::addRankingRow(int index, float height, const TowerRankInfo& rank) {
  const bool hardFloor = rank.tower_no >= TowerFloors::kHardFirstFloor;
  engine::Sprite* bar = addRow(index, height, TowerFloors::shownNumber(rank.tower_no, hardFloor));
  engine::Sprite* cut = engine::Sprite::create("ui_tower_cut.png");
  cut->setAnchorPoint({0.0f, 0.0f});
  cut->setPosition(63.0f, 3.0f);
  bar->addChild(cut);
  // The place is just the position in towerRank plus one. The list is not sorted here, so it must
  // already be in ranking order, and equal results still get different places.
  bar->addChild(
      BoardLabel::create(std::to_string(index + 1), 30, {0.5f, 0.5f}, {31.0f, kRowMiddle}), 0,
      Row_Place);
  // Room to spare: "Lv." with the longest 32-bit number and the terminator takes 15 characters.
  char level[32];
  std::snprintf(level, sizeof level, "Lv.%d", rank.lv);
  engine::Label* levelLabel = BoardLabel::create(level, 14, {0.0f, 0.0f}, {75.0f, 26.0f});
  levelLabel->setColor(kLevelColor);
  bar->addChild(levelLabel);
  engine::Label* nickname = BoardLabel::create(rank.nickname, 16, {0.0f, 0.0f}, {75.0f, 6.0f});
  BoardLabel::fitWidth(nickname, kNicknameFitWidth);
  bar->addChild(nickname, 0, Row_Text);
  engine::Sprite* badge =
      engine::Sprite::create(hardFloor ? "dotopui_top_hard.png" : "dotopui_top_normal.png");
  badge->setAnchorPoint({1.0f, 1.0f});
  badge->setScale(0.5f);
  badge->setPosition(225.0f, bar->getContentSize().height - 4.0f);
  bar->addChild(badge);
}

void Basecamp_towerPopup::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != Tag_Close) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  setTouchEnabled(false);
  // Removal from the parent may drop the last reference, so this one keeps the popup alive until
  // the function returns. The parent is fetched before the removal because the popup no longer has
  // one afterwards.
  engine::RefPtr<Basecamp_towerPopup> keep(this);
  engine::Node* owner = getParent();
  removeFromParent();
  // Touch is handed back only if the parent is a layer; under a plain node the popup is simply
  // removed.
  if (auto* screen = dynamic_cast<engine::Layer*>(owner)) screen->setTouchEnabled(true);
}

// Switches the close button together with the layer. The check allows for calls made before init
// has created the menu.
void Basecamp_towerPopup::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

// Returns true even outside the list, so with swallowing switched on in init the touch stops at
// the popup and does not reach the screen below.
bool Basecamp_towerPopup::onTouchBegan(engine::Touch* touch) {
  m_list.touchBegan(touch);
  return true;
}

void Basecamp_towerPopup::onTouchMoved(engine::Touch* touch) { m_list.touchMoved(touch); }

void Basecamp_towerPopup::onTouchEnded(engine::Touch* touch) { m_list.touchEnded(touch); }
