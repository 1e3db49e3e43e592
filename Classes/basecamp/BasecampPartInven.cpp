/*
 * Lays out the held parts once, in init, as a scrolling grid on a dimmed layer, and afterwards
 * only reacts to touches. Everything visible sits under the dim layer in a design space 640 wide,
 * which that layer's scale stretches to the window. Each slot carries its part id as its tag, and
 * that is how a tap finds its part again. Touches go to the scroll view first, and only an end
 * that did not scroll is treated as a tap.
 */
#include "basecamp/BasecampPartInven.h"

#include <string>
#include <utility>
#include <vector>

#include "basecamp/MaterialInfoLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/PartData.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr float kListInset = 74.0f;
constexpr float kListLeft = 60.0f;
constexpr float kListDrop = 10.0f;
constexpr float kCountY = 10.0f;

}  // namespace

float BasecampPartInven::contentHeight(int held) {
  // Adding kColumns - 1 rounds the division up: 8 parts give (8 + 6) / 7 = 2 rows and a height of
  // 2 x 69 - 5 = 133. The last row has no gap after it. kRowStep has to match the slot picture's
  // height plus kSlotGap, because init places the rows by the picture's real height.
  const int rows = (held + kColumns - 1) / kColumns;
  return static_cast<float>(rows) * kRowStep - kSlotGap;
}

BasecampPartInven* BasecampPartInven::create() {
  return engine::createAndInit<BasecampPartInven>();
}

bool BasecampPartInven::init() {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The design height keeps the window's proportions, so one scale fits both axes. A window of 960
  // by 640 gives a design height of about 426.7 and a scale of 1.5.
  const engine::Size design(kDesignWidth, kDesignWidth * win.height / win.width);
  m_dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), design.width,
                                     design.height);
  m_dim->setAnchorPoint({0.0f, 0.0f});
  m_dim->setScale(win.width / kDesignWidth);
  addChild(m_dim);
  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_dim->addChild(m_menu, 10);

  const float centreY = design.height / 2.0f;
  engine::Sprite* board = engine::Sprite::create("notice_board.png");
  board->setAnchorPoint({0.5f, 0.5f});
  board->setPosition(design.width / 2.0f, centreY);
  m_dim->addChild(board);
  m_closeButton = engine::MenuItemSprite::create(
      engine::Sprite::create("icon_close.png"), engine::Sprite::create("icon_close.png"), nullptr,
      [this](engine::Ref*) {
        SoundManager::getInstance()->playSound(kButtonSound);
        close();
      });
  m_closeButton->setPosition(design.width / 2.0f + 240.0f, centreY + 135.0f);
  m_menu->addChild(m_closeButton);

  const float listHeight = board->getContentSize().height - kListInset;
  engine::Node* frame = GameUtil::getInventoryFrameBox(kListWidth, listHeight + 4.0f);
  frame->setPosition(kListWidth / 2.0f + kListLeft, centreY - kListDrop);
  m_dim->addChild(frame);
  // The rectangle is in the dim layer's design coordinates, and inList converts points to the same
  // space before testing them.
  m_listRect =
      engine::Rect(kListLeft, centreY - kListDrop - listHeight / 2.0f, kListWidth, listHeight);
  m_scroll = ScrollLayer::scrollViewWithRect(m_listRect, ScrollLayer::kVertical);
  if (!m_scroll) return false;
  m_scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_dim->addChild(m_scroll);

  std::vector<std::pair<const PartData*, int>> held;
  for (const auto& [id, part] : m_pDataSheet->m_partDataMap) {
    // Parts without an entry, or with a count of zero, get no slot.
    const auto count = m_pGameData->itemCounts.find(id);
    if (count != m_pGameData->itemCounts.end() && count->second > 0)
      held.emplace_back(&part, count->second);
  }
  m_scroll->setContentLayerSize({kListWidth, contentHeight(static_cast<int>(held.size()))});
  // The height is read back from the scroll view, so the rows hang from the top of the content
  // layer as it really is.
  const float content = m_scroll->getContentLayerSize().height;
  engine::Node* rows = m_scroll->getContentLayer();
  for (size_t k = 0; k < held.size(); ++k) {
    const auto& [part, count] = held[k];
    engine::Sprite* slot = engine::Sprite::create("thumb_blank.png");
    slot->setTag(part->part_id);
    const engine::Size size = slot->getContentSize();
    engine::Sprite* icon = engine::Sprite::create(part->part + ".png");
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    slot->addChild(icon);
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(count), "numberset_a.png", 9.0f, 21.0f, '+');
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(size.width / 2.0f, kCountY);
    slot->addChild(number);
    const auto column = static_cast<float>(k % kColumns);
    const auto row = static_cast<float>(k / kColumns);
    // Rows run downwards from the content's top. With slots 64 high and a content height of 133,
    // row 0 is centred at 133 + 32 - 69 + 5 = 101 and row 1 at 32, which puts its lower edge at 0.
    // The step uses the unscaled size, so kSlotScale only widens the gaps.
    slot->setPosition(
        size.width / 2.0f + 15.0f + (size.width + kSlotGap) * column,
        content + size.height / 2.0f - (size.height + kSlotGap) * (row + 1.0f) + kSlotGap);
    slot->setScale(kSlotScale);
    rows->addChild(slot);
  }
  setTouchEnabled(true);
  return true;
}

void BasecampPartInven::onEnter() {
  CommonLayer::onEnter();
  // The house stays in sight under the dim layer, without its touch.
  if (CommonLayer* under = getPreviousLayer()) under->setVisible(true);
  m_scroll->resumeScrollTimer();
}

void BasecampPartInven::onExit() {
  removePartInfo();
  CommonLayer::onExit();
}

void BasecampPartInven::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The scroll view does not exist until init has made it, so an earlier call sets the base layer
  // alone.
  if (m_scroll) m_scroll->setTouchEnabled(enabled);
}

void BasecampPartInven::removePartInfo() {
  // Safe to repeat, since the reference is emptied afterwards. Until then it keeps the popup alive
  // while its parent lets go.
  if (m_partInfo) m_partInfo->removeFromParent();
  m_partInfo = nullptr;
}

bool BasecampPartInven::inList(const engine::Vec2& world) const {
  return m_listRect.containsPoint(m_dim->convertToNodeSpace(world));
}

bool BasecampPartInven::onTouchBegan(engine::Touch* touch) {
  if (inList(touch->getLocation())) m_scroll->touchBegan(touch->getLocation());
  // Claimed even outside the list, so that the end of such a touch still arrives and takes down an
  // open popup.
  return true;
}

void BasecampPartInven::onTouchMoved(engine::Touch* touch) {
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void BasecampPartInven::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  const bool scrolled = m_scroll->touchEnded(at, touch->getPreviousLocation());
  removePartInfo();
  // The list test is needed because the content layer can reach beyond the visible part, and a tap
  // outside could otherwise hit a slot that is scrolled out of sight.
  if (scrolled || !inList(at)) return;
  engine::Node* rows = m_scroll->getContentLayer();
  const engine::Vec2 local = rows->convertToNodeSpace(at);
  for (engine::Node* slot : rows->getChildren()) {
    if (!slot->getBoundingBox().containsPoint(local)) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    m_partInfo = MaterialInfoLayer::create(slot->getTag());
    // The popup is placed in the coordinates of this layer's parent, not in the scaled design
    // space.
    if (m_partInfo) m_partInfo->activity(getParent()->convertToNodeSpace(at), false, kPopupZOrder);
    return;
  }
}
