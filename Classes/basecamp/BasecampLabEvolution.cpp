/*
 * Runs the evolution screen as two states that hang on one value, the seq of the chosen base.
 * setEvolutionData moves between them: with a base it switches the shared list to materials,
 * builds the slots and panel and fills what it can; without one it hands the list back to bases.
 * List taps arrive in callback_twoFrameLayer and touches on the left half in onTouchEnded, and
 * both lead to setEvolutionData or to filling and emptying slots. Slot changes must be followed by
 * updateButton, because it rebuilds the seq list that evolution() sends. The reply comes back to
 * callback_network, which opens the detail page.
 */
#include "basecamp/BasecampLabEvolution.h"

#include <algorithm>
#include <string>

#include "basecamp/LabPriceLabel.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "world/EventLayer.h"

namespace {

constexpr int kEventZOrder = 20;
constexpr int kClearTag = 0;
constexpr int kPatternTag = 5;
constexpr float kBaseScale = 1.4f;
constexpr float kPatternScale = 0.79f;
constexpr float kPanelCardScale = 0.8f;
constexpr float kPanelCardOffset = 80.0f;
constexpr float kPanelRowY = 64.0f;
constexpr float kSlotSpacing = 55.0f;
constexpr float kSlotDrop = -30.0f;

// A key that was never stored reads as 0, so a fresh player counts as not having seen the
// tutorial.
int storedFlag(int key) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), 0);
}

}  // namespace

bool BasecampLabEvolution::slotAccepts(int slotId, int monId, int monCha) {
  // For a placeholder slot the candidate's own id plays no part; its character alone decides.
  if (GameUtil::isMonsterRareSymbol(slotId)) return GameUtil::isMonsterCharBattleEnable(monCha);
  return slotId == monId;
}

BasecampLabEvolution* BasecampLabEvolution::create() {
  return engine::createAndInit<BasecampLabEvolution>();
}

bool BasecampLabEvolution::init() {
  return initTab("text_evolution.png", kEvolveButtonTag, MonsterInvenLayer::Inven_EvolutionBase);
}

// --- the base ---------------------------------------------------------------------------------

void BasecampLabEvolution::setEvolutionData(int seq) {
  if (m_baseSeq != 0 && seq != 0 && seq != m_baseSeq) return;
  // With no base and seq 0 this is true as well, so a repeated clear still passes through
  // returnToBaseList.
  const bool clearing = seq == 0 || seq == m_baseSeq;
  clearLeft();
  m_baseSeq = 0;
  m_baseRow = nullptr;
  if (!clearing) {
    // A seq that is not owned, or whose table row is missing, leaves m_baseSeq at 0 and so ends in
    // the same branch as a clear. The level is copied here and is read later only after a check
    // that a base is set.
    const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
    m_baseRow = monster ? findMonsterRow(monster->mon_id) : nullptr;
    if (m_baseRow) {
      m_baseSeq = seq;
      m_baseLevel = monster->mon_lv;
    }
  }
  if (m_baseSeq != 0) {
    showBase();
  } else {
    returnToBaseList();
  }
  updateButton();
}

// The cards are owned by the two content nodes and the members are plain pointers to them, so the
// pointers and m_slots must be dropped together with the children. Marks in the list are not
// touched here.
void BasecampLabEvolution::clearLeft() {
  m_slotContent->removeAllChildren();
  m_panelContent->removeAllChildren();
  m_baseCard = nullptr;
  m_panelBaseCard = nullptr;
  m_evolvedCard = nullptr;
  m_price = nullptr;
  m_slots.clear();
  m_chosen.clear();
}

void BasecampLabEvolution::showBase() {
  const engine::Size big = m_leftPicture->getContentSize();
  m_baseCard = MonsterBox::create();
  m_baseCard->setMonster(m_baseSeq);
  m_baseCard->setScale(kBaseScale);
  m_baseCard->setPosition(big.width / 2.0f, big.height / 2.0f);
  m_slotContent->addChild(m_baseCard);

  // Scroll position and sort order are read before setInventoryType changes the list, so that
  // returnToBaseList can bring the player back to the same place among the bases.
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  m_savedScroll = list->getScrollLayerPosition();
  m_savedSortOrder = list->getSortOrder();
  removeSelectMonster();
  list->setInventoryType(MonsterInvenLayer::Inven_EvolutionMaterial, m_baseRow->getId(),
                         Json::Value());
  list->setShowSelect(m_baseSeq, MonsterBox::Select_Leader);

  // The slots must exist before fillAutomatically, which places its cards through
  // addMaterialMonster.
  buildSlots();
  drawPanel();
  fillAutomatically();
}

void BasecampLabEvolution::buildSlots() {
  const std::vector<int>& ids = m_baseRow->evoMonList;
  const int count = static_cast<int>(ids.size());
  // Centres the row under the picture. Three slots start at the middle minus 55 and lie at -55, 0
  // and +55. For four, the integer half gives -110 and the next line adds 27.5, so they lie at
  // -82.5, -27.5, 27.5 and 82.5.
  float left =
      m_leftPicture->getContentSize().width / 2.0f - kSlotSpacing * static_cast<float>(count / 2);
  if (count % 2 == 0) left += kSlotSpacing / 2.0f;
  for (int i = 0; i < count; ++i) {
    MaterialSlot slot;
    slot.box = engine::Sprite::create("icon_slot_small.png");
    slot.box->setPosition(left + kSlotSpacing * static_cast<float>(i), kSlotDrop);
    // The tag is the slot's index in evoMonList, which is also its index in m_slots.
    slot.box->setTag(i);
    m_slotContent->addChild(slot.box);
    const engine::Size size = slot.box->getContentSize();
    slot.pattern = MonsterBox::create();
    // The template is built from a table id and belongs to no owned monster. addMaterialMonster
    // later reads the wanted id, position and scale back from it, so it is data as well as
    // decoration.
    slot.pattern->setMonsterID(ids[i], 1, 0, 1, 1, 1, 1);
    slot.pattern->setGray(true);
    slot.pattern->setScale(kPatternScale);
    slot.pattern->setPosition(size.width / 2.0f, size.height / 2.0f);
    slot.pattern->setTag(kPatternTag);
    slot.box->addChild(slot.pattern);
    m_slots.push_back(slot);
  }
}

void BasecampLabEvolution::fillAutomatically() {
  // Materials made only to be used up go on their slots by themselves; the free ones,
  // so that choosing a base raises no refusal.
  std::vector<int> automatic;
  // An id that the row names twice is also entered twice, once for each slot that asks for it.
  for (int id : m_baseRow->evoMonList) {
    const monData* row = findMonsterRow(id);
    if (row && row->getMonCha() == 5) automatic.push_back(id);
  }
  if (automatic.empty()) return;
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The cards take the same path as a tap, including the lock and team checks. That path is a
  // toggle: a card handed over a second time would leave its slot again.
  for (MonsterBox* card : list->getMonsterBox(automatic, true, {m_baseSeq}))
    addMaterialMonster(card);
}

void BasecampLabEvolution::drawPanel() {
  const float middle = m_leftFrame->getContentSize().width / 2.0f;
  engine::Sprite* arrow = engine::Sprite::create("common_arrow.png");
  arrow->setPosition(middle, kPanelRowY);
  m_panelContent->addChild(arrow);

  m_panelBaseCard = MonsterBox::create();
  m_panelBaseCard->setMonster(m_baseSeq);
  m_panelBaseCard->setScale(kPanelCardScale);
  m_panelBaseCard->setPosition(middle - kPanelCardOffset, kPanelRowY);
  m_panelContent->addChild(m_panelBaseCard);

  m_evolvedCard = MonsterBox::create();
  // The evolved form is drawn from the table and has no seq, which is why cardAt reports it by
  // monster id.
  m_evolvedCard->setMonsterID(m_baseRow->getEvoID(), 1, 0, 1, 1, 1, 1);
  m_evolvedCard->setScale(kPanelCardScale);
  m_evolvedCard->setPosition(middle + kPanelCardOffset, kPanelRowY);
  m_panelContent->addChild(m_evolvedCard);

  m_price = LabPriceLabel::create(m_baseRow->getEvoGold(), m_pGameData->userInfo.getGold(),
                                  middle * 2.0f, m_panelContent);
}

void BasecampLabEvolution::returnToBaseList() {
  removeSelectMonster();
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // When the list already offers bases it is left alone, so clearing an empty screen does not move
  // the scroll position.
  if (list->getInventoryType() != MonsterInvenLayer::Inven_EvolutionBase) {
    list->setInventoryType(MonsterInvenLayer::Inven_EvolutionBase, 0, Json::Value());
    // A scroll position means something only for the order it was taken in. If the player sorted
    // the materials differently, the list stays where the switch put it.
    if (list->getSortOrder() == m_savedSortOrder) list->setScrollLayerPosition(m_savedScroll);
  }
  // This state is reached after a successful evolution in the same visit, so the closing script
  // plays when the base is cleared afterwards. The stored flag keeps comeInEnd from starting the
  // tutorial again, and flush writes it out at once.
  if (m_tutorial == Tutorial_FirstEvolution) {
    playScript(kFirstEvolutionEvent);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_TutorialEvolution), 1);
    store->flush();
    m_tutorial = Tutorial_None;
  }
}

// --- materials --------------------------------------------------------------------------------

BasecampLabEvolution::MaterialSlot* BasecampLabEvolution::slotOfSeq(int seq) {
  // Expects a seq above 0, since 0 would match the first empty slot. The result points into
  // m_slots and is valid until that vector is rebuilt.
  for (MaterialSlot& slot : m_slots) {
    if (slot.seq == seq) return &slot;
  }
  return nullptr;
}

bool BasecampLabEvolution::isOnTeam(int seq) const { return m_pGameData->isEquipMonster(seq); }

void BasecampLabEvolution::addMaterialMonster(MonsterBox* card) {
  if (!card || card->getSeq() <= 0) return;
  const int seq = card->getSeq();
  // Either source is enough to refuse: the lock shown on the card or the one in the game data.
  if (card->getShowLock() || m_pGameData->checkLockMonster(seq)) {
    showMessage(kLockedText);
    return;
  }
  if (isOnTeam(seq)) {
    showMessage(kInTeamText);
    return;
  }
  // Tapping a material that is already placed takes it off, so this test must come before the
  // search for a free slot.
  if (MaterialSlot* placed = slotOfSeq(seq)) {
    takeOff(*placed);
    updateButton();
    return;
  }
  const monData* row = card->getMonData();
  const int monCha = row ? row->getMonCha() : 0;
  // Slots are tried in table order and the first match wins. If two slots ask for the same id, the
  // first such card takes the earlier slot, the second the later one, and a third finds none and
  // changes nothing.
  for (MaterialSlot& slot : m_slots) {
    if (slot.placed || !slotAccepts(slot.pattern->getMonsterId(), card->getMonsterId(), monCha))
      continue;
    // The slot shows a copy, while the original card stays in the list and carries the
    // Select_Member mark.
    slot.placed = card->copy();
    slot.placed->setShowSelect(MonsterBox::Select_None);
    slot.placed->setPosition(slot.pattern->getPosition());
    slot.placed->setScale(slot.pattern->getScale());
    slot.box->addChild(slot.placed);
    // placed and seq are set as a pair and cleared as a pair in takeOff; updateButton reads seq,
    // while touches and the reply read placed.
    slot.seq = seq;
    MonsterInvenLayer::getInstance()->setShowSelect(seq, MonsterBox::Select_Member);
    break;
  }
  updateButton();
}

void BasecampLabEvolution::takeOff(MaterialSlot& slot) {
  if (!slot.placed) return;
  slot.placed->removeFromParent();
  // The list mark is found through slot.seq, so it has to be removed before the seq is reset.
  MonsterInvenLayer::getInstance()->setShowSelect(slot.seq, MonsterBox::Select_None);
  slot.placed = nullptr;
  slot.seq = 0;
}

void BasecampLabEvolution::removeSelectMonster() {
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  for (MonsterBox* card : list->getCards()) {
    // Only material marks go; the base's Select_Leader mark survives this call.
    if (card->getShowSelect() == MonsterBox::Select_Member)
      card->setShowSelect(MonsterBox::Select_None);
  }
}

void BasecampLabEvolution::updateButton() {
  m_chosen.clear();
  // Starts true for any chosen base, so a row that asks for no materials counts as complete.
  bool complete = m_baseSeq != 0;
  for (const MaterialSlot& slot : m_slots) {
    // A slot whose template has no valid id asks for nothing: it neither blocks the button nor
    // adds to the request.
    if (slot.pattern->getMonsterId() < 1) continue;
    if (slot.seq == 0) {
      complete = false;
    } else {
      m_chosen.push_back(slot.seq);
    }
  }
  const int gold = m_pGameData->userInfo.getGold();
  if (m_price && m_baseRow) LabPriceLabel::tint(m_price, m_baseRow->getEvoGold(), gold);
  // Gold equal to the price is enough: at a price of 5000, 5000 enables the button and 4999 does
  // not. The level is not tested here, so that a tap can explain what is missing.
  m_button->setEnabled(complete && m_baseRow && gold >= m_baseRow->getEvoGold());
}

bool BasecampLabEvolution::checkAfterEvolutionCost() const {
  if (!m_baseRow) return false;
  const monData* evolved = findMonsterRow(m_baseRow->getEvoID());
  if (!evolved) return false;
  const int limit = m_pGameData->getMaxCostCalc();
  // Sums the cost of one team with the evolved cost in the base's place. With a limit of 50 and
  // members costing 20 and 15, an evolved cost of 15 just fits, while 16 gives 51 and fails.
  auto fits = [&](const int* places, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
      // Places holding 0 or less are empty and cost nothing.
      if (places[i] <= 0) continue;
      if (places[i] == m_baseSeq) {
        sum += evolved->getCost();
      } else {
        const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(places[i]);
        const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
        // A member whose cost cannot be looked up makes the team fail, rather than being counted
        // as free.
        if (!row) return false;
        sum += row->getCost();
      }
      if (sum > limit) return false;
    }
    return true;
  };
  // Pages and decks are different types with their own place counts, so the lambda takes a bare
  // array and a length. Teams without the base are summed too.
  const PartyInfo& parties = m_pGameData->partyInfo;
  for (const PartyData& page : parties.pages) {
    if (!fits(page.monsters, PartyData::kPlaceCount)) return false;
  }
  for (const PartyData2& deck : parties.decks) {
    if (!fits(deck.monsters, PartyData2::kPlaceCount)) return false;
  }
  return true;
}

// --- evolving ---------------------------------------------------------------------------------

void BasecampLabEvolution::menuButtonClicked(engine::Ref* /*sender*/) {
  if (!isTouchEnabled() || m_baseSeq == 0 || !m_baseRow) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  // The level is tested before the team costs, so a base that fails both gets the level message.
  if (m_baseLevel < m_baseRow->getMaxLevel()) {
    showMessage(kBelowMaxLevelText);
  } else if (isOnTeam(m_baseSeq) && !checkAfterEvolutionCost()) {
    // Reached only by a base that is on a team; for any other, evolving changes no team's cost and
    // the check is skipped.
    showMessage(kOverCostText);
  } else {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Evolution);
  }
}

void BasecampLabEvolution::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind != PopupType_Evolution || tag != kPopupTagYes) return;
  // The lambda holds nothing but this, so base and materials are read when the request is sent,
  // not when the popup was answered.
  sendAfterConfirm([this] { evolution(); });
}

void BasecampLabEvolution::evolution() {
  if (!m_baseRow) return;
  Json::Value body(Json::objectValue);
  body["evo_id"] = m_baseRow->getEvoID();
  body["mon_base_seq"] = m_baseSeq;
  // Created as an array up front, so an evolution without materials still sends an empty list.
  body["mon_seq"] = Json::Value(Json::arrayValue);
  for (int seq : m_chosen) body["mon_seq"].append(seq);
  send_network(kEvolutionRequest, 0, body);
}

void BasecampLabEvolution::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  // The list gets every reply that arrives here, whichever request it belongs to, before this
  // screen filters for its own.
  MonsterInvenLayer::getInstance()->callback_network(requestId, subId);
  if (requestId != kEvolutionRequest || m_baseSeq == 0 || !m_baseRow) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // The server says why; the checks run again on what it left.
    showServerMessage();
    updateButton();
    return;
  }
  // The base keeps its seq when it evolves in place; when it went, the reply's last
  // monster that still exists is the result.
  MonsterManager* store = MonsterManager::sharedDirector();
  // If base 31 is still owned after the reply, 31 is shown; otherwise resultMonsterSeq is taken.
  const int shown = store->getMonster(m_baseSeq) ? m_baseSeq : store->resultMonsterSeq;
  // The ids for the staging are the old form, the new form and then the materials in slot order.
  // They come from the table row and the placed cards, because the monsters used up may no longer
  // be in the store.
  std::vector<int> staging = {m_baseRow->getId(), m_baseRow->getEvoID()};
  for (const MaterialSlot& slot : m_slots) {
    if (slot.placed) staging.push_back(slot.placed->getMonsterId());
  }
  MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
  // The detail page is a shared instance, so it is detached from wherever it hangs before being
  // set up and shown again.
  page->removeFromParent();
  if (page->monSetting(MonsterInfoLayer::Mode_AfterEvolution, shown, staging)) page->activity(0);
  if (m_tutorial == Tutorial_FirstEvent) m_tutorial = Tutorial_FirstEvolution;
}

// --- reports and touches ----------------------------------------------------------------------

void BasecampLabEvolution::callback_childLayer(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  if (node->getTag() == kClearTag) setEvolutionData(0);
  // Closing the summary ends the long-touch state, which until then blocks list reports and
  // releases on the left half.
  if (node->getTag() == kSummaryCloseTag) setLongTouch(false);
}

void BasecampLabEvolution::callback_twoFrameLayer(int op, int value, engine::Node* node) {
  if (isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    // With a base chosen, closing is one step back to the base list; a second close leaves the
    // screen.
    if (m_baseSeq != 0) {
      SoundManager::getInstance()->playSound(kButtonSound);
      setEvolutionData(0);
    } else {
      close();
    }
    return;
  }
  auto* card = dynamic_cast<MonsterBox*>(node);
  if (op != MonsterInvenLayer::Report_CardTapped || !card) return;
  if (m_baseSeq == 0) {
    if (card->getShowSelect() == MonsterBox::Select_None) setEvolutionData(value);
  } else if (value == m_baseSeq) {
    // removeSelectMonster leaves the leader mark alone, so it is taken off here.
    MonsterInvenLayer::getInstance()->setShowSelect(value, MonsterBox::Select_None);
    setEvolutionData(0);
  } else {
    addMaterialMonster(card);
  }
}

void BasecampLabEvolution::comeInEnd() {
  CommonTwoFrameLayer::comeInEnd();
  if (storedFlag(UserDefaultKey_TutorialEvolution) == 1) return;
  if (EventLayer::sharedDirector()->setEventID(kFirstVisitEvent)) {
    EventLayer::sharedDirector()->addTo(this, nullptr, kEventZOrder);
    // The state moves on only if the event was accepted; otherwise a later evolution plays no
    // closing script.
    m_tutorial = Tutorial_FirstEvent;
  }
}

void BasecampLabEvolution::playScript(int eventId) {
  if (EventLayer::sharedDirector()->setEventID(eventId))
    EventLayer::sharedDirector()->addTo(this, nullptr, kEventZOrder);
}

bool BasecampLabEvolution::cardAt(const engine::Vec2& world, int& seq, int& monId) const {
  seq = 0;
  monId = 0;
  // The whole picture counts as the base, except where a slot box lies over it. Empty slots are
  // excluded too, so a press on one does not open the base's summary.
  if (m_baseCard && hits(m_leftPicture, world) &&
      !std::any_of(m_slots.begin(), m_slots.end(),
                   [&](const MaterialSlot& slot) { return hits(slot.box, world); })) {
    seq = m_baseSeq;
    return true;
  }
  for (const MaterialSlot& slot : m_slots) {
    if (slot.placed && hits(slot.box, world)) {
      seq = slot.seq;
      return true;
    }
  }
  if (hits(m_panelBaseCard, world)) {
    seq = m_baseSeq;
    return true;
  }
  if (hits(m_evolvedCard, world)) {
    monId = m_evolvedCard->getMonsterId();
    return true;
  }
  return false;
}

bool BasecampLabEvolution::onTouchBegan(engine::Touch* touch) {
  // Remembered for onTouchEnded, which ignores touches that began on the other half.
  m_touchOnLeft = isOnLeftHalf(touch);
  if (!m_touchOnLeft) return false;
  questButtonTouch(touch->getLocation());
  if (isLongTouch()) return true;
  int seq = 0;
  int monId = 0;
  // The touch is kept even when no card lies under it, as is one made while a summary is open; it
  // just starts no long press.
  if (!cardAt(touch->getLocation(), seq, monId)) return true;
  startLongPress(this, touch, seq, monId);
  return true;
}

void BasecampLabEvolution::onTouchMoved(engine::Touch* touch) { moveLongPress(touch); }

void BasecampLabEvolution::touchCheckDetect() {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  openSummary(checker->getCheckValue(), checker->getCheckValue2());
}

void BasecampLabEvolution::onTouchEnded(engine::Touch* touch) {
  // The check is ended before any early return, so a lifted finger cannot leave a long press
  // pending.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  if (!m_touchOnLeft || isLongTouch()) return;
  const engine::Vec2 at = touch->getLocation();
  for (MaterialSlot& slot : m_slots) {
    if (!slot.placed || !hits(slot.box, at)) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    takeOff(slot);
    updateButton();
    // One release empties at most one slot, and it must not go on to the base test below.
    return;
  }
  // A release must hit the card itself to clear the base, whereas a long press may start anywhere
  // on the picture.
  if (m_baseCard && hits(m_baseCard, at)) {
    SoundManager::getInstance()->playSound(kButtonSound);
    MonsterInvenLayer::getInstance()->setShowSelect(m_baseSeq, MonsterBox::Select_None);
    setEvolutionData(0);
  }
}
