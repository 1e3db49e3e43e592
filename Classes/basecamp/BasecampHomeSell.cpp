/*
 * Runs a sale of up to twelve monsters and runes picked from two shared inventory lists that are
 * borrowed for the window's lifetime. Taps arrive from the lists through callback_twoFrameLayer
 * and from the slots through the touch handlers, and both end in selectMonster or selectRune.
 * Those two keep three things in step: the maps keyed by seq, the marks on the list cards and the
 * slot pictures. The sell button leads to a popup, its yes to selectSell, and the answer to
 * callback_network, which empties the sale or rechecks it. init must place both lists before
 * addTabs and setInvenType use them.
 */
#include "basecamp/BasecampHomeSell.h"

#include <string>

#include "basecamp/Basecamp_Home.h"
#include "basecamp/ListPanelParts.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/RuneBox.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserRune.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/LongTouchChecker.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "framework/TextButton.h"

namespace {

constexpr int kPanelType = 4;
constexpr int kSummaryTag = 100;
constexpr int kMonsterTabText = 163;
constexpr int kRuneTabText = 125;
constexpr float kTabTextSize = 12.0f;
const engine::Color3B kTabOnColour(10, 26, 65);
// Tab positions are in the coordinates of the list panel that holds the tab, not of this window.
const engine::Vec2 kFirstTabAt(45.0f, 316.0f);
const engine::Vec2 kSecondTabAt(113.0f, 316.0f);
constexpr float kSellButtonBelowMiddle = 140.0f;
// The money box is placed from the page's origin at the panel's middle, while the gold icon and
// the price are placed inside the money box.
const engine::Vec2 kMoneyBoxAt(0.0f, -70.0f);
const engine::Vec2 kGoldIconAt(75.0f, 17.0f);
constexpr float kGoldIconScale = 0.8f;
constexpr float kPriceY = 17.0f;
constexpr float kPriceScale = 0.9f;
// Centre of the first slot, measured from the page's origin; columns step right and rows step
// down.
constexpr float kSlotLeft = -93.0f;
constexpr float kSlotTop = 115.0f;
constexpr float kSlotStepX = 63.0f;
constexpr float kSlotStepY = 58.0f;
constexpr int kSlotColumns = 4;
constexpr float kSlotCardScale = 0.8f;

void playButtonSound() { SoundManager::getInstance()->playSound(SoundId_MenuSelect); }

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return engine::Vec2(size.width / 2, size.height / 2);
}

// A tab picture with its label centred on it, dark when the tab is on.
engine::Sprite* makeTab(bool on, int text, const engine::Vec2& at) {
  engine::Sprite* tab = engine::Sprite::create(on ? "tab_on.png" : "tab_off.png");
  tab->setPosition(at);
  engine::Label* label =
      engine::Label::createWithTTF(uiText(text), currentLanguageFont(), kTabTextSize);
  if (on) label->setColor(kTabOnColour);
  label->setPosition(centreOf(tab));
  tab->addChild(label);
  return tab;
}

}  // namespace

BasecampHomeSell* BasecampHomeSell::create() { return engine::createAndInit<BasecampHomeSell>(); }

// The lists are shared and can outlive this window, so what it changed on them is undone here:
// sale marks are cleared, both lists are made visible again after setInvenType hid one, and the
// tabs are taken off their panels. The singleton pointers are tested because a list may already be
// gone.
BasecampHomeSell::~BasecampHomeSell() {
  for (auto& [seq, card] : m_monsters) card->setShowSelect(MonsterBox::Select_None);
  for (auto& [seq, box] : m_runes) box->setShowSellSelect(false);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->setVisible(true);
  if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->setVisible(true);
  for (engine::RefPtr<engine::Node>& tab : m_tabNodes) {
    if (tab) tab->removeFromParent();
  }
}

bool BasecampHomeSell::init() {
  if (!CommonTwoFrameLayer::init("campisland_bg.png", engine::Color3B(255, 255, 255), kPanelType))
    return false;
  // The shared lists may still hang in another window, so they are detached before they join this
  // panel. Both are switched to sale mode now, which lets the tabs later change just visibility
  // and touches.
  RuneInvenLayer* runes = RuneInvenLayer::getInstance();
  runes->removeFromParent();
  runes->setInventoryType(RuneInvenLayer::Inven_Sale);
  m_rightPanel->addChild(runes);
  runes->setVisible(false);
  MonsterInvenLayer* monsters = MonsterInvenLayer::getInstance();
  monsters->removeFromParent();
  monsters->setInventoryType(MonsterInvenLayer::Inven_Sale, 0, Json::Value());
  m_rightPanel->addChild(monsters);
  addTabs();

  const float cx = m_leftX;
  const float h = m_designSize.height;
  m_sellButton =
      TextButton::make("text_sell.png", [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_sellButton->setTag(kSellButtonTag);
  m_sellButton->setPosition(cx, h / 2 - kSellButtonBelowMiddle);
  // Nothing is selected yet; updateSellPrice enables the button once the sale holds an item.
  m_sellButton->setEnabled(false);
  m_panelMenu->addChild(m_sellButton);

  // The sale's pictures stand around the panel's middle.
  engine::Node* page = engine::Node::create();
  page->setPosition(cx, h / 2);
  m_leftPanel->addChild(page, 1);
  engine::Sprite* moneyBox = engine::Sprite::create("box_sell_money.png");
  moneyBox->setPosition(kMoneyBoxAt);
  page->addChild(moneyBox);
  engine::Sprite* gold = engine::Sprite::create("icon_gold.png");
  gold->setScale(kGoldIconScale);
  gold->setPosition(kGoldIconAt);
  moneyBox->addChild(gold);
  // The digit picture starts at '0', so '7' is drawn from the eighth cell. Characters that sort
  // before '0', such as a comma or a minus sign, have no cell, which is why the price is written
  // as plain digits.
  m_priceLabel = engine::LabelAtlas::create("", "numberset_b.png", 13.0f, 18.0f, '0');
  m_priceLabel->setAnchorPoint({0.5f, 0.5f});
  m_priceLabel->setScale(kPriceScale);
  m_priceLabel->setPosition(moneyBox->getContentSize().width / 2, kPriceY);
  moneyBox->addChild(m_priceLabel);
  for (int i = 0; i < kSlotCount; ++i) {
    engine::Sprite* slot = engine::Sprite::create("sellbox.png");
    // Slots fill row by row, four to a row. Index 5 is column 1, row 1, so x = -93 + 63 = -30 and
    // y = 115 - 58 = 57; the last one, index 11, lands at x = 96, y = -1.
    slot->setPosition(kSlotLeft + kSlotStepX * static_cast<float>(i % kSlotColumns),
                      kSlotTop - kSlotStepY * static_cast<float>(i / kSlotColumns));
    slot->setTag(Slot_Empty);
    page->addChild(slot);
    m_slots[static_cast<size_t>(i)] = slot;
  }
  // m_shownList starts at -1, so this first call gets past the early return and really sets
  // visibility and touches on both lists.
  setInvenType(Shown_Monsters);
  return true;
}

void BasecampHomeSell::addTabs() {
  // The tabs are plain pictures fixed to the list panels, a pair on each, so hiding a list hides
  // its pair as well. Switching lists therefore needs no recolouring: the monster panel carries a
  // lit monster tab and a dark rune tab, the rune panel the reverse.
  engine::Node* monsterPanel = MonsterInvenLayer::getInstance()->getPanel();
  engine::Node* runePanel = RuneInvenLayer::getInstance()->getPanel();
  const struct {
    engine::Node* holder;
    bool on;
    int text;
    engine::Vec2 at;
  } tabs[] = {{monsterPanel, true, kMonsterTabText, kFirstTabAt},
              {monsterPanel, false, kRuneTabText, kSecondTabAt},
              {runePanel, false, kMonsterTabText, kFirstTabAt},
              {runePanel, true, kRuneTabText, kSecondTabAt}};
  // The loop runs over m_tabNodes, so the table above must have as many rows as that array has
  // places. The kept references let the destructor remove the tabs from panels this window does
  // not own.
  for (size_t i = 0; i < m_tabNodes.size(); ++i) {
    engine::Sprite* tab = makeTab(tabs[i].on, tabs[i].text, tabs[i].at);
    tabs[i].holder->addChild(tab);
    m_tabNodes[i] = engine::RefPtr<engine::Node>(tab);
  }
}

engine::Sprite* BasecampHomeSell::getSlot(int index) const {
  return index >= 0 && index < kSlotCount ? m_slots[static_cast<size_t>(index)] : nullptr;
}

int BasecampHomeSell::getSelectedCount() const {
  return static_cast<int>(m_monsters.size() + m_runes.size());
}

// --- the two lists -------------------------------------------------------------------------------

void BasecampHomeSell::setInvenType(int shown) {
  // Choosing the list that already shows changes nothing, touches included.
  if (shown == m_shownList) return;
  m_shownList = shown;
  MonsterInvenLayer* monsters = MonsterInvenLayer::getInstance();
  RuneInvenLayer* runes = RuneInvenLayer::getInstance();
  const bool monsterList = shown == Shown_Monsters;
  monsters->setVisible(monsterList);
  monsters->setTouchEnabled(monsterList);
  runes->setVisible(!monsterList);
  runes->setTouchEnabled(!monsterList);
}

void BasecampHomeSell::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  // The hidden list stays off even when touches are switched on, otherwise it could take taps
  // meant for the shown one. With the monster list showing, true gives monsters on and runes off;
  // false turns both off.
  if (MonsterInvenLayer::pSingleton)
    MonsterInvenLayer::pSingleton->setTouchEnabled(enabled && m_shownList == Shown_Monsters);
  if (RuneInvenLayer::pSingleton)
    RuneInvenLayer::pSingleton->setTouchEnabled(enabled && m_shownList == Shown_Runes);
}

void BasecampHomeSell::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  // While the long-press summary is up, reports from the lists are dropped, closing and tab
  // changes included.
  if (isLongTouch()) return;
  switch (op) {
    case Op_Close:
      close();
      break;
    case Op_Monster:
      // A node of another type becomes null in the cast, and selectMonster and selectRune both
      // return on null.
      selectMonster(dynamic_cast<MonsterBox*>(node));
      break;
    case Op_Rune:
      selectRune(dynamic_cast<RuneBox*>(node));
      break;
    case Op_MonsterList:
      setInvenType(Shown_Monsters);
      break;
    case Op_RuneList:
      setInvenType(Shown_Runes);
      break;
    default:
      break;
  }
}

// --- the sale ------------------------------------------------------------------------------------

engine::Sprite* BasecampHomeSell::firstEmptySlot() const {
  // Searches in index order, so a gap left by a removed item is filled before later slots. With
  // slots 0 to 4 taken and 2 then emptied, the next item goes into 2.
  for (engine::Sprite* slot : m_slots) {
    if (slot->getTag() == Slot_Empty) return slot;
  }
  return nullptr;
}

void BasecampHomeSell::emptySlot(engine::Sprite* slot) {
  // Picture, user object and tag are reset together, because the tag decides how the user object
  // is cast elsewhere.
  slot->removeAllChildren();
  slot->setUserObject(nullptr);
  slot->setTag(Slot_Empty);
}

void BasecampHomeSell::emptySlots(int content, int seq) {
  for (engine::Sprite* slot : m_slots) {
    // The tag must be compared before the cast below, since it alone tells whether the user object
    // is a MonsterBox or a RuneBox. It also keeps a monster and a rune with the same seq apart.
    if (slot->getTag() != content) continue;
    engine::Ref* card = slot->getUserObject();
    const int held = content == Slot_Monster ? static_cast<MonsterBox*>(card)->getSeq()
                                             : static_cast<RuneBox*>(card)->getSeq();
    if (held == seq) emptySlot(slot);
  }
}

void BasecampHomeSell::showMessage(const char* text) {
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, text);
}

void BasecampHomeSell::selectMonster(MonsterBox* card) {
  if (!card) return;
  // Lock and team are tested before the selection is looked up, so they apply to taps on a slot as
  // well as to taps in the list.
  if (card->getShowLock()) {
    showMessage(uiText(kLockedText));
    return;
  }
  if (card->isTeamMember()) return;
  const int seq = card->getSeq();
  // The seq decides the direction: one already in the map leaves the sale, a new one enters if
  // there is room. With 11 items selected a twelfth is taken; with 12, neither branch runs and the
  // price is simply worked out again.
  const auto selected = m_monsters.find(seq);
  if (selected != m_monsters.end()) {
    m_monsters.erase(selected);
    card->setShowSelect(MonsterBox::Select_None);
    emptySlots(Slot_Monster, seq);
  } else if (getSelectedCount() < kSlotCount) {
    m_monsters.emplace(seq, engine::RefPtr<MonsterBox>(card));
    card->setShowSelect(MonsterBox::Select_Sale);
    if (engine::Sprite* slot = firstEmptySlot()) {
      // The slot gets its own smaller card, as the list's card has to stay in the list.
      MonsterBox* shown = MonsterBox::create();
      shown->setMonster(seq);
      shown->setScale(kSlotCardScale);
      shown->setPosition(centreOf(slot));
      slot->addChild(shown);
      slot->setTag(Slot_Monster);
      // Keeps the list's card, not the copy shown in the slot. A later tap on the slot hands this
      // card back to selectMonster, which can then find its seq and clear the mark in the list.
      slot->setUserObject(card);
    }
  }
  updateSellPrice();
}

void BasecampHomeSell::selectRune(RuneBox* card) {
  if (!card || GameData::sharedDirector()->isEquipRune(card->getSeq())) return;
  RuneInvenLayer* list = RuneInvenLayer::getInstance();
  const int seq = card->getSeq();
  const auto selected = m_runes.find(seq);
  if (selected != m_runes.end()) {
    m_runes.erase(selected);
    card->setShowSellSelect(false);
    // The rune list keeps a chosen rune of its own besides the sale mark, so it is updated on both
    // paths.
    list->setSlectRune(nullptr);
    emptySlots(Slot_Rune, seq);
  } else if (getSelectedCount() < kSlotCount) {
    m_runes.emplace(seq, engine::RefPtr<RuneBox>(card));
    card->setShowSellSelect(true);
    list->setSlectRune(card);
    engine::Sprite* slot = firstEmptySlot();
    // No picture is made without a free slot, and the slot is tagged only after the box exists, so
    // a tagged slot has a user object to cast.
    RuneBox* shown = slot ? RuneBox::create(seq) : nullptr;
    if (shown) {
      shown->setPosition(centreOf(slot));
      slot->addChild(shown);
      slot->setTag(Slot_Rune);
      slot->setUserObject(card);
    }
  }
  updateSellPrice();
}

void BasecampHomeSell::updateSellPrice() {
  // The total is summed afresh from the game data on each call instead of being adjusted, so it
  // cannot drift. Items worth 300, 500 and 1200 show 2000; a rune the game data no longer holds
  // adds nothing.
  int total = 0;
  const MonsterManager* store = MonsterManager::sharedDirector();
  for (const auto& [seq, card] : m_monsters) total += store->sellGoldCalc(seq);
  GameData* data = GameData::sharedDirector();
  for (const auto& [seq, box] : m_runes) {
    if (const UserRune* rune = data->getUserRune(seq)) total += rune->sell_price;
  }
  m_priceLabel->setString(std::to_string(total));
  // Depends on the number of items, not on the total, so a sale worth 0 gold can still be sent.
  m_sellButton->setEnabled(getSelectedCount() > 0);
}

void BasecampHomeSell::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kSellButtonTag) return;
  playButtonSound();
  PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo18, uiText(kConfirmText));
}

void BasecampHomeSell::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Message popups opened by this window report here too, so the kind is checked as well as the
  // yes tag.
  if (kind == PopupType_YesNo18 && tag == kPopupTagYes) selectSell();
}

void BasecampHomeSell::selectSell() {
  Json::Value body(Json::objectValue);
  // Both lists are created as arrays up front, so an unused one is sent as [] instead of being
  // absent. Monsters 12 and 40 with no rune give mon_list [12,40] and rune_list [].
  body["mon_list"] = Json::Value(Json::arrayValue);
  body["rune_list"] = Json::Value(Json::arrayValue);
  for (const auto& [seq, card] : m_monsters) body["mon_list"].append(seq);
  for (const auto& [seq, box] : m_runes) body["rune_list"].append(seq);
  send_network(Request_MonsterSell, 0, body);
}

void BasecampHomeSell::recheckSale() {
  const MonsterManager* store = MonsterManager::sharedDirector();
  GameData* data = GameData::sharedDirector();
  for (auto it = m_monsters.begin(); it != m_monsters.end();) {
    const UserMonster* monster = store->getMonster(it->first);
    // A monster stays if it still exists, is unlocked and is not equipped. If 4, 7 and 9 are
    // selected and 7 has been locked, 7 loses its mark and slot while 4 and 9 keep their places.
    if (monster && !monster->locked && !data->isEquipMonster(it->first)) {
      ++it;
      continue;
    }
    // The mark and the slot are cleared while the map entry is still valid; erase then returns the
    // next entry to carry on with.
    it->second->setShowSelect(MonsterBox::Select_None);
    emptySlots(Slot_Monster, it->first);
    it = m_monsters.erase(it);
  }
  for (auto it = m_runes.begin(); it != m_runes.end();) {
    const UserRune* rune = data->getUserRune(it->first);
    if (rune && rune->del_yn != 1 && !data->isEquipRune(it->first)) {
      ++it;
      continue;
    }
    it->second->setShowSellSelect(false);
    emptySlots(Slot_Rune, it->first);
    it = m_runes.erase(it);
  }
  updateSellPrice();
}

void BasecampHomeSell::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  if (requestId != Request_MonsterSell) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  // Zero means the sale went through. On any other result the selection is kept apart from what
  // recheckSale drops, so the player can try again.
  if (network->lastNetworkResult != 0) {
    // The server's reason, and the sale checked again against what the game state holds.
    showMessage(network->lastNetworkErrMsg.c_str());
    recheckSale();
    return;
  }
  m_monsters.clear();
  m_runes.clear();
  m_priceLabel->setString("");
  for (engine::Sprite* slot : m_slots) emptySlot(slot);
  m_sellButton->setEnabled(false);
  MonsterInvenLayer::getInstance()->setInventoryType(MonsterInvenLayer::Inven_Sale, 0,
                                                     Json::Value());
  RuneInvenLayer::getInstance()->setInventoryType(RuneInvenLayer::Inven_Sale);
  RuneInvenLayer::getInstance()->runeSelectFree();
  // Called after both lists were set up again, so that the hidden one ends with its touches off.
  setTouchEnabled(true);
}

void BasecampHomeSell::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampHomeSell::callback_childLayer(engine::Ref* sender) {
  auto* child = dynamic_cast<engine::Node*>(sender);
  // Lowers the flag raised in touchCheckDetect; until then list reports and slot taps are ignored.
  if (child && child->getTag() == kSummaryTag) setLongTouch(false);
}

// --- lifecycle -----------------------------------------------------------------------------------

void BasecampHomeSell::comeInEnd() {
  CommonTwoFrameLayer::comeInEnd();
  MenuTopUi::sharedDirector()->setVisible(false);
}

void BasecampHomeSell::moveOutEnd() {
  // The previous layer is fetched and held before anything is removed, because this window may be
  // destroyed by its own removeFromParent. After that call only the local reference is used. The
  // shared lists are detached first so they do not go down with the panel.
  engine::RefPtr<Basecamp_Home> house(dynamic_cast<Basecamp_Home*>(getPreviousLayer()));
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
  if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->removeFromParent();
  removeFromParent();
  if (house) house->comeIn();
}

// --- touches on the slots ------------------------------------------------------------------------

engine::Sprite* BasecampHomeSell::slotAt(const engine::Vec2& world) const {
  for (engine::Sprite* slot : m_slots) {
    if (listpanel::holds(slot, slot->convertToNodeSpace(world))) return slot;
  }
  return nullptr;
}

bool BasecampHomeSell::onTouchBegan(engine::Touch* touch) {
  // Touches elsewhere belong to the lists and the button.
  m_touchedSlot = slotAt(touch->getLocation());
  // Refusing the touch lets it go on to the lists and the button.
  if (!m_touchedSlot) return false;
  // The long-press check starts for monster slots alone; rune and empty slots still claim the
  // touch, but start no check.
  if (m_touchedSlot->getTag() == Slot_Monster) {
    const auto* card = static_cast<MonsterBox*>(m_touchedSlot->getUserObject());
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    checker->touchCheckBegin(this, card->getSeq(), card->getMonsterId());
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  }
  return true;
}

void BasecampHomeSell::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void BasecampHomeSell::touchCheckDetect() {
  // Until the summary closes the sale takes no taps.
  setLongTouch(true);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  summary->monSetting(LongTouchChecker::sharedDirector()->getCheckValue());
  summary->activity(false, true, MonsterInvenLayer::kSummaryZOrder);
}

void BasecampHomeSell::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  // The remembered slot is cleared before any return, so no touch leaves it behind for the next
  // one.
  engine::Sprite* began = m_touchedSlot;
  m_touchedSlot = nullptr;
  // A tap counts only when it ends on the slot where it began; sliding from slot 3 to slot 4
  // changes nothing.
  if (isLongTouch() || !began || slotAt(touch->getLocation()) != began) return;
  if (began->getTag() == Slot_Monster) {
    playButtonSound();
    selectMonster(static_cast<MonsterBox*>(began->getUserObject()));
  } else if (began->getTag() == Slot_Rune) {
    playButtonSound();
    selectRune(static_cast<RuneBox*>(began->getUserObject()));
  }
}

void BasecampHomeSell::onTouchCancelled(engine::Touch* /*touch*/) {
  // Ends the long-press check as a normal release does, but leaves the sale as it was.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  m_touchedSlot = nullptr;
}
