/*
 * Shows one row per collection in a scrolling list, with a bar for the share already received.
 * init builds the rows once, and refresh redraws them from the current game state, sorting them
 * only when asked. Touches go first to the scroll layer and the long-press checker; a release that
 * did not scroll is then tested against the rows' buttons and may send a request. The reply
 * arrives in callback_network, which refreshes the rows in place or shows the server's message.
 */
#include "basecamp/BasecampHomeCollection.h"

#include <string>

#include "basecamp/CollectionListBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "core/CollectionData.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/LongTouchChecker.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"

// A const at namespace scope is private to its source file unless declared extern first; the
// header's declarations give these three external linkage, so that include must stay.
const float distance_x_first = 15.0f;
const float distance_y = 12.0f;
const float distance_y_first = 15.0f;

namespace {

constexpr int kButtonSound = 20;
constexpr int kCloseTag = 0;
constexpr int kTextCompletion = 28;
constexpr float kListTop = 73.0f;
const engine::Color3B kBackgroundTint(100, 100, 100);
constexpr int kStateOrder[] = {1, 0, 2};  // rewards waiting first, received last

}  // namespace

bool BasecampHomeCollection::init() {
  if (!CommonFrameLayer::init("campisland_bg.png", kBackgroundTint)) return false;
  addBackBox(0);
  const float frameHeight = m_designSize.height;
  // The list starts 73 below the top and is 141 shorter than the frame, so its lower edge is at y
  // 68 whatever the frame height, above the close button at y 30.
  m_listHeight = frameHeight - 141.0f;

  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png",
                         GameUtil::getFileName2MultiLanguage("text_closing.png"), &normal, &pressed,
                         nullptr);
  engine::MenuItemSprite* closer = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { closeButtonClick(sender); });
  closer->setTag(kCloseTag);
  closer->setPosition(m_designSize.width / 2.0f, 30.0f);
  m_menu->addChild(closer);

  engine::Sprite* barFrame = engine::Sprite::create("collection_achievement_bar.png");
  barFrame->setAnchorPoint({0.0f, 1.0f});
  barFrame->setPosition(74.0f, frameHeight - 40.0f);
  m_contentLayer->addChild(barFrame);
  const float middle = barFrame->getContentSize().height / 2.0f;
  m_countLabel = engine::Label::createWithTTF("", currentLanguageFont(), 13.0f);
  m_countLabel->setAnchorPoint({0.5f, 0.5f});
  m_countLabel->setPosition(57.0f, middle);
  barFrame->addChild(m_countLabel);
  m_bar = engine::ProgressTimer::create(
      engine::Sprite::create("collection_achievement_bar_level_up.png"));
  m_bar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the bar grow from its left edge, at
  // full height.
  m_bar->setMidpoint({0.0f, 0.0f});
  m_bar->setBarChangeRate({1.0f, 0.0f});
  m_bar->setPercentage(0.0f);
  m_bar->setPosition(303.0f, middle);
  barFrame->addChild(m_bar);

  engine::Node* box = GameUtil::getInventoryFrameBox(kListWidth, m_listHeight + 4.0f);
  box->setPosition(kListWidth / 2.0f + 25.0f, frameHeight - kListTop - m_listHeight / 2.0f);
  m_contentLayer->addChild(box);
  m_scroll = ScrollLayer::scrollViewWithRect(
      engine::Rect(25.0f, frameHeight - kListTop - m_listHeight, kListWidth, m_listHeight),
      ScrollLayer::kVertical);
  m_scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_contentLayer->addChild(m_scroll);

  // Bound by reference on purpose: each row is given the address of the table's own element. A
  // copy made by the loop would be gone after each turn and leave the row with a dead pointer.
  for (const auto& [id, collection] : m_pDataSheet->m_collectionDataMap) {
    CollectionListBox* row = CollectionListBox::create();
    row->setCollectionInfo(&collection);
    m_scroll->getContentLayer()->addChild(row);
    m_rows.push_back(row);
  }
  // Made only to read the row height, so the height is known even when the table is empty. It is
  // never added to the list.
  CollectionListBox* probe = CollectionListBox::create();
  m_rowHeight = probe->getContentSize().height;
  // One pitch per row plus the bottom margin; placeRows counts down from this height, so both must
  // use the same pitch.
  m_scroll->setContentLayerSize(engine::Size(
      kListWidth,
      distance_y_first + (m_rowHeight + distance_y) * static_cast<float>(m_rows.size())));
  placeRows();
  return true;
}

// Goes through all rows once per state, so rows of one state keep their table order and m_rows
// itself is never reordered. Position k lies k pitches below the top. With three rows 100 high the
// content is 15 + 3 * 112 = 351, and the rows land at y 239, 127 and 15, the last one resting on
// the bottom margin.
void BasecampHomeCollection::placeRows() {
  const float height = m_scroll->getContentLayerSize().height;
  int k = 0;
  for (int state : kStateOrder) {
    for (CollectionListBox* row : m_rows) {
      if (GameUtil::getCollectState(row->getCollection()->collection_id) != state) continue;
      ++k;
      row->setPosition(distance_x_first,
                       height - static_cast<float>(k) * (m_rowHeight + distance_y));
    }
  }
}

void BasecampHomeCollection::updateBar() {
  const int received = static_cast<int>(m_pGameData->clearCollectionInfo.collectionIds.size());
  const int total = static_cast<int>(m_pDataSheet->m_collectionDataMap.size());
  // Scale and font size go back to full before the new text is set, so that a shrink from an
  // earlier, longer text does not carry over into the width fit below.
  m_countLabel->setScale(1.0f);
  m_countLabel->setFontSize(13.0f);
  m_countLabel->setString(
      std::string(TextManager::sharedDirector()->getText(TextKind_UI, kTextCompletion)) + "(" +
      std::to_string(received) + "/" + std::to_string(total) + ")");
  GameUtil::setScale2Width(m_countLabel, 105.0f);
  // An empty table has nothing to receive: the bar stays empty.
  m_bar->setPercentage(total > 0 ? static_cast<float>(received * 100 / total) : 0.0f);
}

// Rows are redrawn before they are placed and the bar comes last. With reorder false the rows keep
// their positions although their states may have changed.
BasecampHomeCollection* BasecampHomeCollection::refresh(bool reorder) {
  for (CollectionListBox* row : m_rows) row->drawCollectionInfo();
  if (reorder) placeRows();
  updateBar();
  setVisible(true);
  return this;
}

void BasecampHomeCollection::requestCollection(CollectionListBox* row) {
  if (!row || !row->getCollection()) return;
  Json::Value body(Json::objectValue);
  body["col_id"] = row->getCollection()->collection_id;
  // The reply returns to callback_network under this same id, which is how a refused reward is
  // told from other failed requests.
  send_network(kCollectionRequest, 0, body);
}

void BasecampHomeCollection::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  NetworkManager* network = NetworkManager::sharedDirector();
  // Any successful reply refreshes the window, not just that of a reward. The order is left alone,
  // so a row just received stays where the player tapped it until onEnter sorts again.
  if (network->lastNetworkResult == 0) {
    refresh(false);
  } else if (requestId == kCollectionRequest) {
    // Refused: the server's word; the row keeps its button.
    PopupManager::sharedDirector()->pushPopup(getRunningScene(), PopupType_Message,
                                              network->lastNetworkErrMsg.c_str());
  }
}

// Runs when the long press is recognised. The check value is the monster id that onTouchBegan
// handed to touchCheckBegin; the page opens only if monSetting accepts it.
void BasecampHomeCollection::touchCheckDetect() {
  MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
  const int monId = LongTouchChecker::sharedDirector()->getCheckValue();
  if (page->monSetting(MonsterInfoLayer::Mode_Plain, monId, 1, 0, 1, 1, 1, 1, {})) {
    page->activity(0);
  }
}

void BasecampHomeCollection::closeButtonClick(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  // The window is shared: it leaves its parent and waits for the next showing.
  removeFromParent();
}

void BasecampHomeCollection::onEnter() {
  CommonFrameLayer::onEnter();
  m_scroll->resumeScrollTimer();
  // Game state may have changed while the window was away, so each showing redraws and sorts anew.
  refresh(true);
  MenuTopUi::sharedDirector()->changeType(1);
}

void BasecampHomeCollection::onExit() {
  // Puts back the top menu type that onEnter changed.
  MenuTopUi::sharedDirector()->changeType(0);
  CommonFrameLayer::onExit();
}

// Rows scrolled out of view still exist in the content layer; this test against the visible
// rectangle keeps them from reacting to touches above or below the list.
bool BasecampHomeCollection::inList(const engine::Vec2& world) const {
  return m_scroll->getScissorRect().containsPoint(world);
}

bool BasecampHomeCollection::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // Still claimed, so the later touch events arrive, but neither scrolling nor a long press is
  // started.
  if (!inList(point)) return true;
  m_scroll->touchBegan(point);
  const engine::Vec2 local = m_scroll->getContentLayer()->convertToNodeSpace(point);
  for (CollectionListBox* row : m_rows) {
    if (!row->getBoundingBox().containsPoint(local)) continue;
    const int monId = row->getMonsterIndex(row->convertToNodeSpace(point));
    // An id below 1 means the finger is on the row but not on a monster card, so no long press is
    // armed.
    if (monId < 1) break;
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    checker->touchCheckBegin(this, monId, 0);
    // A press harder than the threshold ends the long-press wait early.
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
    break;
  }
  return true;
}

void BasecampHomeCollection::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  // A hard press counts as a long press even while the finger moves, and returning here keeps the
  // list from scrolling under it.
  if (touch->getForce() > LongTouchChecker::kForcePressure) {
    checker->forceEndTimer();
    return;
  }
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void BasecampHomeCollection::onTouchEnded(engine::Touch* touch) {
  // Comes before every early return, so that the long-press check is ended however the touch
  // finishes.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  const engine::Vec2 point = touch->getLocation();
  const bool scrolled = m_scroll->touchEnded(point, touch->getPreviousLocation());
  // A release that ended a scroll must not also press the button that happens to be under the
  // finger.
  if (scrolled || !inList(point)) return;
  const engine::Vec2 local = m_scroll->getContentLayer()->convertToNodeSpace(point);
  for (CollectionListBox* row : m_rows) {
    engine::Rect button = row->getSelectButtonBoundingBox();
    // An empty rectangle stands for a row with no button to press.
    if (button.size.width <= 0.0f) continue;
    // The rectangle is relative to its row, while the point is in content coordinates. A button at
    // (480, 20) in a row at (15, 239) is tested at (495, 259).
    button.origin = button.origin + row->getPosition();
    if (!button.containsPoint(local)) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    requestCollection(row);
    return;
  }
}
