/*
 * Draws the deck that deck() points at as cards and empty boxes in m_frame, and turns touches into
 * changes of that array. A touch that beginSlotPress accepts stores the card's seq in
 * m_pressedSeq; a release on the same card reaches selectMonster, which edits the array in place
 * through DeckSlots and has the subclass redraw in teamSetting. A long press takes the other way
 * out, through touchCheckDetect, and clears the stored seq. The copy made by backUpDeck is written
 * back in onExit unless keepsEdits() holds.
 */
#include "modes/DeckPanel.h"

#include <algorithm>
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SkillData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonFrameLayer.h"
#include "framework/LanguageFont.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "modes/DeckSlots.h"

namespace {

constexpr float kCardScale = 0.7f;
constexpr float kEmptyBoxScale = 0.6f;
constexpr float kSkillSize = 12.0f;
const engine::Size kSkillDetailBox(252, 100);

}  // namespace

bool DeckPanel::initFrame() {
  if (!CommonLayer::init()) return false;
  // What the panel takes is not the list's.
  setSwallowsTouches(true);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The window height in design units, so that the frame stays centred at any aspect ratio: at a
  // height of 361 the centre lies at 170.5 + 10 = 180.5.
  const float designHeight = CommonFrameLayer::kDesignWidth * win.height / win.width;
  m_frame = GameUtil::makeFrameByFourPiece("box_moninfo", kFrameWidth, kFrameHeight, false);
  m_frame->setPosition(kFrameWidth / 2 + 9.5f,
                       kFrameHeight / 2 + (designHeight - kFrameHeight) / 2);
  addChild(m_frame);
  return true;
}

engine::Label* DeckPanel::label(const std::string& text, float size) {
  return engine::Label::createWithTTF(text, currentLanguageFont(), size);
}

void DeckPanel::tintWithChildren(engine::Node* node, const engine::Color3B& tint) {
  node->setColor(tint);
  for (engine::Node* child : node->getChildren()) tintWithChildren(child, tint);
}

// Must run before the first edit, since onExit writes back whatever m_backup holds, and that is
// five zeros until this has copied a deck.
void DeckPanel::backUpDeck() {
  if (const int* edited = deck()) {
    std::copy(edited, edited + PartyData2::kPlaceCount, m_backup.begin());
  }
}

void DeckPanel::onEnter() {
  // Calls engine::Layer rather than CommonLayer, and onExit does the same, so the two stay paired.
  engine::Layer::onEnter();
  setVisible(true);
  setTouchEnabled(true);
}

void DeckPanel::onExit() {
  // The checker was given this panel as its delegate, so a press still being timed is dropped
  // before the panel leaves.
  LongTouchChecker::sharedDirector()->touchCheckClear();
  m_teamNodes.clear();
  if (int* edited = deck(); edited && !keepsEdits()) {
    std::copy(m_backup.begin(), m_backup.end(), edited);
  }
  engine::Layer::onExit();
}

void DeckPanel::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// The vector keeps plain pointers to children of the frame, so it is emptied together with their
// removal; a card got from getSlotCard must not be used after this.
void DeckPanel::clearTeamNodes() {
  for (engine::Node* node : m_teamNodes) node->removeFromParent();
  m_teamNodes.clear();
}

void DeckPanel::addTeamNode(engine::Node* node) {
  m_frame->addChild(node);
  m_teamNodes.push_back(node);
}

void DeckPanel::drawSlot(int slot, float x, float y) {
  const int* edited = deck();
  const int seq = edited ? edited[slot] : 0;
  // A seq whose monster is no longer held draws an empty box, although the array still contains
  // the number.
  if (seq > 0 && MonsterManager::sharedDirector()->getMonster(seq)) {
    MonsterBox* card = MonsterBox::create();
    card->setMonster(seq);
    card->setTag(slot);
    card->setScale(kCardScale);
    card->setPosition(x, y);
    addTeamNode(card);
    return;
  }
  engine::Sprite* empty = engine::Sprite::create("teamsetting_empty_box.png");
  empty->setScale(kEmptyBoxScale);
  empty->setPosition(x, y);
  addTeamNode(empty);
}

// Empty boxes are plain sprites and fail the cast, so their slots give null.
MonsterBox* DeckPanel::getSlotCard(int slot) const {
  for (engine::Node* node : m_teamNodes) {
    auto* card = dynamic_cast<MonsterBox*>(node);
    if (card && card->getTag() == slot) return card;
  }
  return nullptr;
}

void DeckPanel::drawLeaderSkill(const engine::Vec2& nameAt, const engine::Color3B& nameColour,
                                const engine::Vec2& detailAt) {
  const int* edited = deck();
  // Each lookup depends on the one before, so an empty leader place, a monster not held or a
  // missing table row ends in no skill and no labels.
  const UserMonster* monster =
      edited && edited[0] > 0 ? MonsterManager::sharedDirector()->getMonster(edited[0]) : nullptr;
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  const skillData* skill = row ? findSkillRow(row->getSkill(3)) : nullptr;
  if (!skill) return;
  engine::Label* name = label(skill->getName(), kSkillSize);
  name->setAnchorPoint({0, 0.5f});
  name->setColor(nameColour);
  name->setPosition(nameAt);
  addTeamNode(name);
  engine::Label* detail = engine::Label::createWithTTF(
      GameUtil::getSkillDetail(skill, 1), currentLanguageFont(), kSkillSize, kSkillDetailBox);
  detail->setPosition(detailAt);
  addTeamNode(detail);
}

void DeckPanel::selectMonster(MonsterBox* card) {
  int* edited = deck();
  if (!card || !edited) return;
  // Read before teamSetting, whose redraw may remove the very card that was passed in.
  const int seq = card->getSeq();
  // With {7, 0, 9, 0, 0}, choosing 9 leaves {7, 0, 0, 0, 0} and choosing 12 gives {7, 12, 9, 0,
  // 0}. A full deck stays unchanged but is still redrawn below.
  if (DeckSlots::choose(edited, seq, card->getMonsterId()) == DeckSlots::Choice::SameFamily) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message,
        TextManager::sharedDirector()->getText(TextKind_UI, kSameFamilyText));
    return;
  }
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->updateMonster(seq);
  teamSetting();
}

MonsterBox* DeckPanel::slotCardAt(const engine::Vec2& world) const {
  // Bounding boxes are in the space of the parent, which for the cards is the frame.
  const engine::Vec2 local = m_frame->convertToNodeSpace(world);
  for (engine::Node* node : m_teamNodes) {
    auto* card = dynamic_cast<MonsterBox*>(node);
    if (card && card->getBoundingBox().containsPoint(local)) return card;
  }
  return nullptr;
}

bool DeckPanel::beginSlotPress(engine::Touch* touch) {
  MonsterBox* card = slotCardAt(touch->getLocation());
  if (!card) return false;
  m_pressedSeq = card->getSeq();
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckBegin(this, card->getSeq(), card->getMonsterId());
  // A hard press ends the timer at once instead of waiting it out.
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  return true;
}

void DeckPanel::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void DeckPanel::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  // Taken and cleared first, so no later release can reuse it. Sliding from one card to another
  // selects nothing, as the seqs differ.
  const int pressed = m_pressedSeq;
  m_pressedSeq = 0;
  MonsterBox* card = pressed > 0 ? slotCardAt(touch->getLocation()) : nullptr;
  if (card && card->getSeq() == pressed) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    selectMonster(card);
  }
}

void DeckPanel::onTouchCancelled(engine::Touch* /*touch*/) {
  m_pressedSeq = 0;
  LongTouchChecker::sharedDirector()->touchCheckEnded();
}

void DeckPanel::touchCheckDetect() {
  const int seq = LongTouchChecker::sharedDirector()->getCheckValue();
  // A press long enough to open the summary is no tap.
  m_pressedSeq = 0;
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary is a shared layer that may still be attached from an earlier press, so it is
  // detached before it is filled and shown again.
  summary->removeFromParent();
  summary->monSetting(seq);
  summary->activity(false, true, kSummaryZOrder);
}
