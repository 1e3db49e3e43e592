/*
 * Builds the cards from the monster table once, in init, and afterwards reorders those same cards.
 * A pressed sort button's tag becomes the sort kind, and monDrawUpdate recomputes the keys, sorts
 * and lays out the grid. Touches go through the scroll layer first; a tap it does not claim is
 * matched against the sorted cards and opens the detail page. Card tags hold monster ids and
 * button tags hold sort kinds, and the lookups depend on both.
 */
#include "basecamp/MonsterBook.h"

#include <algorithm>
#include <string>

#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterBox.h"
#include "core/ActorStat.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/UserDefaultKey.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "framework/ScrollLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr float kListTop = 73.0f;
const engine::Color3B kHeaderTint(100, 100, 100);

struct SortButton {
  const char* label;
  bool descending;
  int bottomLine;
};
// Indexed by SortKind, so the order here must match that enum. Each entry also picks the line
// shown at the foot of the cards while its sort is active.
constexpr SortButton kSortButtons[MonsterBook::kSortKinds] = {
    {"inventory_button_number.png", false, MonsterBox::Bottom_MonsterId},
    {"inventory_button_rare.png", true, MonsterBox::Bottom_Stars},
    {"inventory_button_tribe.png", false, MonsterBox::Bottom_None},
    {"inventory_button_attribute.png", false, MonsterBox::Bottom_None},
    {"inventory_button_type.png", false, MonsterBox::Bottom_None},
    {"inventory_button_hp.png", true, MonsterBox::Bottom_Hp},
    {"inventory_button_power.png", true, MonsterBox::Bottom_Attack},
};

// A skill id without a row gives level 0.
int maxSkillLevel(int skillId) {
  const skillData* skill = findSkillRow(skillId);
  return skill ? skill->MaxLevel : 0;
}

}  // namespace

bool MonsterBook::init() {
  if (!CommonFrameLayer::init("campisland_bg.png", kHeaderTint)) return false;
  addBackBox(0);
  const float frameHeight = m_designSize.height;
  m_listHeight = frameHeight - 140.0f;
  // The height was cut by 140 and the top lies 73 down, so the list's bottom stays at 67 whatever
  // the frame height.
  const engine::Rect list(155.0f, frameHeight - kListTop - m_listHeight, kListWidth, m_listHeight);
  engine::Node* box = GameUtil::getInventoryFrameBox(kListWidth, m_listHeight + 4.0f);
  box->setPosition(list.getMidX(), list.getMidY());
  m_contentLayer->addChild(box);
  m_scroll = ScrollLayer::scrollViewWithRect(list, ScrollLayer::kVertical);
  m_scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_contentLayer->addChild(m_scroll);

  // Shared by the buttons below: createButton fills them anew before each use.
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton("common_button.png",
                         GameUtil::getFileName2MultiLanguage("text_closing.png"), &normal, &pressed,
                         nullptr);
  engine::MenuItemSprite* closer = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { closeButtonClicked(sender); });
  closer->setTag(kCloseTag);
  closer->setPosition(m_designSize.width / 2.0f, 30.0f);
  m_menu->addChild(closer);
  for (int kind = 0; kind < kSortKinds; ++kind) {
    GameUtil::createButton("inventory_button.png",
                           GameUtil::getFileName2MultiLanguage(kSortButtons[kind].label), &normal,
                           &pressed, &disabled);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        normal, pressed, disabled, [this](engine::Ref* sender) { sortButtonClicked(sender); });
    // sortButtonClicked and monDrawUpdate read the sort kind back from this tag.
    button->setTag(kind);
    // Kind 0 sits 85 below the top and each next one 33.5 lower, so kind 6 is 286 below.
    button->setPosition(78.5f, frameHeight - 85.0f - 33.5f * static_cast<float>(kind));
    m_menu->addChild(button);
    m_sortButtons.push_back(button);
  }

  for (const auto& [id, row] : m_pDataSheet->m_monDataMap) {
    MonsterBox* card = MonsterBox::create();
    if (!card) continue;
    card->setMonsterID(id, row.getMaxLevel(), 0, maxSkillLevel(row.getSkill(0)),
                       maxSkillLevel(row.getSkill(1)), maxSkillLevel(row.getSkill(2)),
                       maxSkillLevel(row.getSkill(3)));
    // setMonsterID returns without storing the id when it refuses it, so a mismatch means the card
    // shows nothing of this row and is left out.
    if (card->getMonsterId() != id) continue;
    card->setScale(kCardScale);
    card->setShowBottomType(MonsterBox::Bottom_None);
    // getCard finds the card by this tag, and monDrawUpdate takes the monster id from it.
    card->setTag(id);
    m_scroll->getContentLayer()->addChild(card);
  }
  // The cards have no place in the grid until this first layout.
  monDrawUpdate(false);
  return true;
}

// The card of monId must already be in the scroll layer, because its level is read without a null
// check. A missing table row gives key 0; the number sort falls to the default and uses the id
// itself.
int MonsterBook::sortKey(int monId) const {
  const monData* row = findMonsterRow(monId);
  if (!row) return 0;
  const int level = getCard(monId)->getLevel();
  switch (m_sortKind) {
    case Sort_Rarity:
      return row->getRare();
    case Sort_Species:
      return row->getSpecies();
    case Sort_Attribute:
      return row->getAttribute();
    case Sort_Character:
      return row->getMonCha();
    case Sort_Hp:
      return GameUtil::statCalc(monId, level, eActorStat_Hp, 0);
    case Sort_Attack:
      return GameUtil::statCalc(monId, level, eActorStat_Attack, 0);
    default:
      return monId;
  }
}

void MonsterBook::monDrawUpdate(bool keepOffset) {
  const engine::Vec2 offset = getScrollLayerPosition();
  for (engine::MenuItemSprite* button : m_sortButtons) {
    // The button of the current sort is disabled, so the active order cannot be chosen again.
    button->setEnabled(button->getTag() != m_sortKind);
  }
  // Rebuilt from the scroll layer's children, which hold the cards; the entries are plain
  // pointers, so the list must not outlive those children.
  m_sorted.clear();
  for (engine::Node* child : m_scroll->getContentLayer()->getChildren()) {
    auto* card = dynamic_cast<MonsterBox*>(child);
    if (card) m_sorted.push_back({card->getTag(), sortKey(card->getTag()), card});
  }
  const bool descending = kSortButtons[m_sortKind].descending;
  std::sort(m_sorted.begin(), m_sorted.end(),
            [descending](const MonsterList& a, const MonsterList& b) {
              // Equal keys fall back to the ascending id in both directions, which makes the order
              // the same on each redraw.
              if (a.key != b.key) return descending ? a.key > b.key : a.key < b.key;
              return a.monId < b.monId;
            });

  const size_t count = m_sorted.size();
  // The first card's scaled size stands for all of them in the grid.
  const engine::Size card =
      count > 0 ? m_sorted.front().card->getBoundingBox().size : engine::Size();
  // Rounds up: 12 cards at 5 per row give (12 + 4) / 5 = 3 rows.
  const float rows = static_cast<float>((count + kCardsPerRow - 1) / kCardsPerRow);
  // There is no gap after the last row: 3 rows of cards 100 high take 112 * 3 - 12 = 324.
  const float height = (card.height + kCardGap) * rows - kCardGap;
  m_scroll->setContentLayerSize(engine::Size(kListWidth, height));
  // Read back from the scroll layer, so the rows hang from the height it really uses.
  const float content = m_scroll->getContentLayerSize().height;
  for (size_t i = 0; i < count; ++i) {
    const float column = static_cast<float>(i % kCardsPerRow);
    const float row = static_cast<float>(i / kCardsPerRow);
    // These are card centres, counted down from the top. With cards 100 high, row 0 gets content +
    // 50 - 112 + 12, half a card below the top edge, and row 1 lies 112 lower.
    m_sorted[i].card->setPosition(
        card.width / 2.0f + 15.0f + (card.width + kCardGap) * column,
        content + card.height / 2.0f - (card.height + kCardGap) * (row + 1.0f) + kCardGap);
    m_sorted[i].card->setShowBottomType(kSortButtons[m_sortKind].bottomLine);
  }
  // The offset was taken before the content size was set, so it is put back last.
  if (keepOffset) setScrollLayerPosition(offset);
}

engine::Vec2 MonsterBook::getScrollLayerPosition() const {
  return m_scroll->getContentLayerPosition();
}

void MonsterBook::setScrollLayerPosition(const engine::Vec2& offset) {
  m_scroll->setContenctLayerPosition(offset);
}

engine::MenuItemSprite* MonsterBook::getSortButton(int kind) const {
  return kind >= 0 && kind < kSortKinds ? m_sortButtons[static_cast<size_t>(kind)] : nullptr;
}

MonsterBox* MonsterBook::getCard(int monId) const {
  return dynamic_cast<MonsterBox*>(m_scroll->getContentLayer()->getChildByTag(monId));
}

void MonsterBook::sortButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  // Must be set before monDrawUpdate, which takes the key, direction and button states from it.
  m_sortKind = button->getTag();
  m_scroll->resumeScrollTimer();
  monDrawUpdate(false);
}

void MonsterBook::closeButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  removeFromParent();
}

// Both the stored id and the watched mark use keys from getDataKey. The mark is written and
// flushed before the page is set up, so it stays even if the page refuses the monster.
void MonsterBook::openCard(int monId) {
  engine::UserDefault* stored = engine::UserDefault::getInstance();
  if (monId ==
      stored->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 0)) {
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 1);
    stored->flush();
  }
  const MonsterBox* card = getCard(monId);
  MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
  // The page comes up only if the card exists and monSetting accepts the data; the levels are
  // those the card was built with.
  if (card && page->monSetting(MonsterInfoLayer::Mode_Book, monId, card->getLevel(), 0,
                               card->getSkillLevel(0), card->getSkillLevel(1),
                               card->getSkillLevel(2), card->getSkillLevel(3), {})) {
    page->activity(0);
  }
}

void MonsterBook::onEnter() {
  CommonFrameLayer::onEnter();
  m_scroll->resumeScrollTimer();
  // Type 1 lasts while the book is on stage; onExit sets type 0.
  MenuTopUi::sharedDirector()->changeType(1);
}

void MonsterBook::onExit() {
  MenuTopUi::sharedDirector()->changeType(0);
  CommonFrameLayer::onExit();
}

bool MonsterBook::onTouchBegan(engine::Touch* touch) {
  // A drag must start inside the visible list, but the touch is claimed either way, so the later
  // move and end events still arrive here.
  if (m_scroll->getScissorRect().containsPoint(touch->getLocation())) {
    m_scroll->touchBegan(touch->getLocation());
  }
  return true;
}

void MonsterBook::onTouchMoved(engine::Touch* touch) {
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void MonsterBook::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // A true result means the scroll layer used the touch, so it must not open a card as well.
  if (m_scroll->touchEnded(point, touch->getPreviousLocation())) return;
  // Cards scrolled out of view keep their boxes, so a tap outside the visible area has to be
  // dropped before the search.
  if (!m_scroll->getScissorRect().containsPoint(point)) return;
  // Bounding boxes are in the content layer's space, so the point is moved there first.
  const engine::Vec2 local = m_scroll->getContentLayer()->convertToNodeSpace(point);
  for (const MonsterList& shown : m_sorted) {
    if (shown.card->getBoundingBox().containsPoint(local)) {
      openCard(shown.monId);
      return;
    }
  }
}
