/*
 * Shows one monster from the list with its present and next enchant values, the gold price and the
 * parts needed, and sends the enchant request. setEnchantData is the hub: it clears the left side
 * and redraws it from the game data, and card taps, replies and closing child layers lead back to
 * it. Drawing the price and parts also decides whether the button is enabled. A press goes through
 * a popup to enchant, and callback_network then plays an effect before the redraw, or shows the
 * server's message and redraws at once.
 */
#include "basecamp/BasecampLabEnchant.h"

#include <algorithm>
#include <string>

#include "basecamp/LabPanelLabel.h"
#include "basecamp/LabPriceLabel.h"
#include "basecamp/MaterialInfoLayer.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"

namespace {

constexpr int kRedrawTag = 0;
constexpr int kLeaderMark = 2;
constexpr float kCardScale = 1.4f;
constexpr float kValueFontSize = 13.0f;
constexpr float kPartFontSize = 12.0f;
constexpr float kPartSpacing = 60.0f;
constexpr float kPartDrop = -30.0f;
constexpr float kPartScale = 0.6f;
constexpr int kHpName = 18;
constexpr int kAttackName = 17;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kBonusColour(255, 232, 35);

// Panel rows: HP at y 50, attack at y 77; current column ends at x 112, next at 218.
constexpr float kRowY[2] = {50.0f, 77.0f};
constexpr float kColumnX[2] = {112.0f, 218.0f};

engine::Sprite* picture(const char* name, const engine::Vec2& at, engine::Node* parent) {
  engine::Sprite* made = engine::Sprite::create(name);
  made->setPosition(at);
  parent->addChild(made);
  return made;
}

}  // namespace

// The price grows with the level being bought: at 500 per level, going from level 0 costs 500 and
// from level 4 costs 2500.
int BasecampLabEnchant::priceOf(int level, int pricePerLevel) {
  return pricePerLevel * (level + 1);
}

// Divides the next level by enchantNeed and rounds up. With a need of 2, level 2 asks for (3 + 1)
// / 2 = 2 parts and level 4 for (5 + 1) / 2 = 3. A need of 0 or less counts as 1, which avoids
// dividing by zero.
int BasecampLabEnchant::partsNeeded(int level, int enchantNeed) {
  const int per = std::max(enchantNeed, 1);
  return (level + 1 + per - 1) / per;
}

// Capped, so at the highest level both columns of the panel show the same bonus.
int BasecampLabEnchant::nextLevel(int level, int maxLevel) { return std::min(level + 1, maxLevel); }

BasecampLabEnchant* BasecampLabEnchant::create() {
  return engine::createAndInit<BasecampLabEnchant>();
}

// A part window that is still open is taken down with the tab.
BasecampLabEnchant::~BasecampLabEnchant() { closePartInfo(); }

bool BasecampLabEnchant::init() {
  return initTab("text_enchant.png", kEnchantButtonTag, MonsterInvenLayer::Inven_Enchant);
}

// Removing the children destroys the nodes these members point at, so the pointers are reset in
// the same step. Touch and button handlers rely on null meaning that nothing is drawn.
void BasecampLabEnchant::clearLeft() {
  m_slotContent->removeAllChildren();
  m_panelContent->removeAllChildren();
  m_card = nullptr;
  m_price = nullptr;
  m_monData = nullptr;
  std::fill(std::begin(m_partSlots), std::end(m_partSlots), nullptr);
  std::fill(std::begin(m_partLabels), std::end(m_partLabels), nullptr);
  for (auto& row : m_values) std::fill(std::begin(row), std::end(row), nullptr);
  for (auto& row : m_bonus) std::fill(std::begin(row), std::end(row), nullptr);
  // Stays off until drawParts has found the gold and the parts sufficient.
  m_button->setEnabled(false);
}

// Passing 0 empties the tab; passing the current monster redraws it with fresh values. The old
// monster's mark in the list is removed first, while m_seq still names it.
void BasecampLabEnchant::setEnchantData(int seq) {
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  if (m_seq != 0) list->setShowSelect(m_seq, 0);
  clearLeft();
  m_seq = seq;
  if (seq == 0) return;
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  if (!row) {
    // A monster the list no longer holds: nothing to show.
    m_seq = 0;
    return;
  }
  m_monData = row;
  list->setShowSelect(seq, kLeaderMark);
  m_card = MonsterBox::create();
  m_card->setMonster(seq);
  m_card->setScale(kCardScale);
  const engine::Size slot = m_leftPicture->getContentSize();
  m_card->setPosition(slot.width / 2.0f, slot.height / 2.0f);
  m_slotContent->addChild(m_card);

  const int level = m_card->getEnchantLevel();
  // The panel must come before the parts, because drawParts reads the price label made here to
  // judge whether the gold is short.
  drawPanel(level, row->getMaxLevel());
  drawParts(level);
}

void BasecampLabEnchant::drawPanel(int level, int maxLevel) {
  engine::Node* panel = m_panelContent;
  picture("build_up_box.png", {40, 64}, panel);
  picture("common_arrow.png", {167, 64}, panel);
  TextManager* texts = TextManager::sharedDirector();
  LabPanelLabel::create(texts->getText(TextKind_Naming, kHpName), kValueFontSize, {40, kRowY[0]},
                        {0.5f, 0.5f}, panel);
  LabPanelLabel::create(texts->getText(TextKind_Naming, kAttackName), kValueFontSize,
                        {40, kRowY[1]}, {0.5f, 0.5f}, panel);
  for (float x : {113.0f, 219.0f}) {
    for (float y : kRowY) picture("build_up_box2.png", {x, y}, panel);
  }
  // The card's own values; the enchant levels' share stands beside them.
  const int base[2] = {m_card->getHp(false), m_card->getAtk(false)};
  const int perLevel[2] = {kHpPerLevel, kAttackPerLevel};
  const int levels[2] = {level, nextLevel(level, maxLevel)};
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      // Both columns repeat the same base value; the step between levels shows in the bonus beside
      // it.
      m_values[row][column] =
          LabPanelLabel::create(std::to_string(base[row]), kValueFontSize,
                                {kColumnX[column], kRowY[row]}, {1.0f, 0.5f}, panel);
      // At level 0 the current column has no bonus, and its m_bonus entries stay null, while the
      // next column shows the gain of one level.
      if (levels[column] <= 0) continue;
      engine::Label* bonus = LabPanelLabel::create(
          "+" + std::to_string(perLevel[row] * levels[column]), kValueFontSize,
          {kColumnX[column] + 2.0f, kRowY[row]}, {0.0f, 0.5f}, panel);
      bonus->setColor(kBonusColour);
      m_bonus[row][column] = bonus;
    }
  }

  const int price = priceOf(level, m_pGameData->quellmarkDataInfo.enhance_mon_price);
  m_price = LabPriceLabel::create(price, m_pGameData->userInfo.getGold(),
                                  m_leftFrame->getContentSize().width, panel);
}

void BasecampLabEnchant::drawParts(int level) {
  std::vector<int> parts;
  // Parts with id 0 are skipped, so a monster with one part gets a single, centred box.
  for (int slot = 0; slot < 2; ++slot) {
    if (const int part = m_monData->getEnchantPart(slot)) parts.push_back(part);
  }
  const int count = static_cast<int>(parts.size());
  const int needed = partsNeeded(level, m_monData->getEnchantNeed());
  // Centres the row. One part gives 60 * 0, the exact middle. Two parts give 60 to the left, moved
  // back by 30, so the boxes stand 30 to each side.
  float left =
      m_leftPicture->getContentSize().width / 2.0f - kPartSpacing * static_cast<float>(count / 2);
  if (count % 2 == 0) left += kPartSpacing / 2.0f;
  // Starts from the gold check, and each missing part can set it too, so one shortage of either
  // kind disables the button.
  bool short_ = LabPriceLabel::isShort(m_price);
  for (int slot = 0; slot < count; ++slot) {
    const PartData* row = findTableRow(DataSheet::getInstance()->m_partDataMap, parts[slot]);
    if (!row) continue;
    engine::Sprite* box =
        picture("icon_slot_small.png", {left + kPartSpacing * static_cast<float>(slot), kPartDrop},
                m_slotContent);
    // The tag carries the part's id to onTouchEnded, which opens the info window with it.
    box->setTag(parts[slot]);
    const engine::Size boxSize = box->getContentSize();
    engine::Sprite* icon = picture((row->part + ".png").c_str(),
                                   {boxSize.width / 2.0f, boxSize.height / 2.0f + 4.0f}, box);
    icon->setScale(kPartScale);
    const auto held = m_pGameData->itemCounts.find(parts[slot]);
    // A part with no entry counts as 0, and so does a negative count.
    const int have = held == m_pGameData->itemCounts.end() ? 0 : std::max(held->second, 0);
    // The label is a child of the icon and so shrinks with it to 0.6 of its font size.
    engine::Label* count_ =
        LabPanelLabel::create(std::to_string(have) + "/" + std::to_string(needed), kPartFontSize,
                              {icon->getContentSize().width / 2.0f, -1.0f}, {0.5f, 0.5f}, icon);
    if (have < needed) {
      count_->setColor(kShort);
      short_ = true;
    }
    m_partSlots[slot] = box;
    m_partLabels[slot] = count_;
  }
  m_button->setEnabled(!short_);
}

void BasecampLabEnchant::menuButtonClicked(engine::Ref* /*sender*/) {
  if (!isTouchEnabled() || !m_card || !m_monData) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  // The highest level is checked here, since the button's enabled state depends on gold and parts
  // alone.
  if (m_card->getEnchantLevel() < m_monData->getMaxLevel()) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Enchant);
  } else {
    showMessage(kMaxLevelText);
  }
}

void BasecampLabEnchant::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind != PopupType_Enchant || tag != kPopupTagYes) return;
  // The popup's yes does not send directly; the request is handed to sendAfterConfirm as a
  // callback, and enchant reads m_seq when that callback runs.
  sendAfterConfirm([this] { enchant(); });
}

void BasecampLabEnchant::enchant() {
  Json::Value body(Json::objectValue);
  body["mon_seq"] = m_seq;
  send_network(kEnchantRequest, 0, body);
}

void BasecampLabEnchant::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  // The shared list gets every reply that arrives here, before this tab filters by request and
  // before any redraw.
  MonsterInvenLayer::getInstance()->callback_network(requestId, subId);
  if (requestId != kEnchantRequest || !m_card) return;
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) {
    // The server says why; the checks run again on what it left.
    showServerMessage();
    setEnchantData(m_seq);
    return;
  }
  // The redraw waits for a share of the effect's length, so the old values stay visible while it
  // starts. The action runs on this layer and ends with it.
  const float wait = kEffectShare * playSlotEffect("normal", m_slotContent);
  runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                     engine::CallFunc::create([this] { endEffect(); })));
}

// Redraws whichever monster is selected by then, which may be another one if a card was tapped
// during the effect.
void BasecampLabEnchant::endEffect() { setEnchantData(m_seq); }

void BasecampLabEnchant::callback_childLayer(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  // Two separate signals arrive here by tag: one asks for a redraw, the other says that the
  // summary has closed and lifts the long-touch block.
  if (node->getTag() == kRedrawTag) setEnchantData(m_seq);
  if (node->getTag() == kSummaryCloseTag) setLongTouch(false);
}

void BasecampLabEnchant::callback_twoFrameLayer(int op, int value, engine::Node* /*node*/) {
  // While a long touch is active, neither closing nor card taps from the list get through.
  if (isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    close();
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    // The list passes the tapped monster's number as the value, so the card node is not needed.
    setEnchantData(value);
  }
}

void BasecampLabEnchant::closePartInfo() {
  if (!m_partInfo) return;
  m_partInfo->removeFromParent();
  m_partInfo = nullptr;
}

bool BasecampLabEnchant::onTouchBegan(engine::Touch* touch) {
  if (!isOnLeftHalf(touch)) return false;
  questButtonTouch(touch->getLocation());
  return true;
}

void BasecampLabEnchant::onTouchEnded(engine::Touch* touch) {
  // The end of a scroll is no tap, so it opens nothing and leaves an open part window alone.
  if (GameUtil::scrollCheck({touch})) return;
  // Each tap first takes down the previous part window, so there is at most one, and a tap on an
  // empty spot simply closes it.
  closePartInfo();
  if (!m_card) return;
  const engine::Vec2 at = touch->getLocation();
  // The card and the part boxes are children of m_slotContent, so the touch is converted to that
  // node's space, the one their bounding boxes use.
  if (m_card->getBoundingBox().containsPoint(m_slotContent->convertToNodeSpace(at))) {
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    summary->removeFromParent();
    if (summary->monSetting(m_seq)) summary->activity(true, false, kSummaryZOrder);
    return;
  }
  for (engine::Sprite* slot : m_partSlots) {
    // Null entries are places without a part on show.
    if (!slot || !slot->getBoundingBox().containsPoint(m_slotContent->convertToNodeSpace(at)))
      continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    m_partInfo = MaterialInfoLayer::create(slot->getTag());
    if (m_partInfo) m_partInfo->activity(at, false, kSummaryZOrder);
    return;
  }
}
