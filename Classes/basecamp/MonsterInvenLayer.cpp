/*
 * Keeps a pool of cards for the monsters in the store, parked off the grid, and on a redraw moves
 * those the current mode admits into a sorted five-column scroll grid. The init step builds the
 * panel, scroll and special slots, fills the pool, then registers as the store's listener; later
 * store changes touch the pool but need a redraw to show. An owner sets the mode, which filters,
 * greys and team-marks the cards, and receives taps through its window callback. The mode and sort
 * order are the shared state that the redraw, the count label and the touch handlers read. Buying
 * more room runs from popup to request to reply, and the reply redraws the grid.
 */
#include "basecamp/MonsterInvenLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basecamp/Basecamp_Shop.h"
#include "basecamp/ListPanelParts.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

// Layout in panel units. The sort buttons run from x 36 in steps of 53, so button 5 stands at 36 +
// 53 * 5 = 301, inside the 316 wide frame.
constexpr float kFrameWidth = 316.0f;
constexpr float kFrameLift = 13.0f;
constexpr float kSortButtonX = 36.0f;
constexpr float kSortButtonStep = 53.0f;
constexpr float kSortButtonY = 32.0f;
constexpr float kScrollWidth = 317.0f;
constexpr float kScrollHeight = 242.0f;
constexpr float kScrollLift = -108.0f;
constexpr int kOwnTab = 0;
// A window of this panel type gets no long-press summary; touchCheckDetect returns early for it.
constexpr int kFrameTypeWithoutLongPress = 2;
constexpr int kExtensionShortText = 171;
constexpr int kNoMoreExtensionText = 101;
constexpr int kGemUseAddInven = 4;

// Pictures of the sort buttons 0 to 5.
const char* const kSortPictures[MonsterInvenLayer::kSortButtonCount] = {
    "inventory_attribute.png",   "inventory_attack.png", "inventory_stamina.png",
    "inventory_acquisition.png", "inventory_tribe.png",  "inventory_rare.png"};
// The sort order of each button.
constexpr int kOrderOfButton[MonsterInvenLayer::kSortButtonCount] = {
    MonsterInvenLayer::Sort_Attribute, MonsterInvenLayer::Sort_Attack,
    MonsterInvenLayer::Sort_Hp,        MonsterInvenLayer::Sort_Acquisition,
    MonsterInvenLayer::Sort_Species,   MonsterInvenLayer::Sort_Rarity};

// Rarity, hp and attack list the largest value first; species, attribute and acquisition ascend.
bool descendingOrder(int order) {
  return order == MonsterInvenLayer::Sort_Rarity || order == MonsterInvenLayer::Sort_Hp ||
         order == MonsterInvenLayer::Sort_Attack;
}

void playButtonSound() { SoundManager::getInstance()->playSound(SoundId_MenuSelect); }

// The tower's rule: a zero member refuses the monsters of its attribute, species or
// character.
struct TowerRule {
  // Name of the member looked up in the extra JSON that the owner passes with the mode.
  const char* member;
  int field;  // 0 attribute, 1 species, 2 character
  int value;
};
// The entry {"e_fire", 0, 2} means that an extra with e_fire equal to 0 refuses cards whose
// attribute is 2.
const TowerRule kTowerRules[] = {
    {"e_fire", 0, 2},  {"e_water", 0, 3},  {"e_phy", 0, 1},     {"e_light", 0, 4},
    {"e_dark", 0, 5},  {"s_plants", 1, 1}, {"s_animals", 1, 2}, {"s_mechanic", 1, 3},
    {"s_devil", 1, 4}, {"s_sprits", 1, 5}, {"s_dragon", 1, 6},  {"t_atk", 2, 3},
    {"t_def", 2, 2},   {"t_heal", 2, 4},   {"t_all", 2, 1},
};

// Returns `missing` for a value that is no object, an absent member or a member that is not a
// whole number, so callers choose what silence means. The object test comes first because indexing
// a JSON value of another type by name is an error.
int integerMember(const Json::Value& value, const char* name, int missing) {
  if (!value.isObject()) return missing;
  const Json::Value& member = value[name];
  return member.isIntegral() ? member.asInt() : missing;
}

}  // namespace

// Ties ignore the direction: with equal keys, monster id 10 stands before 12 in both ascending and
// descending lists. The final comparison by seq keeps the order of equal monsters the same from
// one redraw to the next, which std::sort alone does not promise.
bool MonsterInvenLayer::sortsBefore(const MonsterList& a, const MonsterList& b, bool descending) {
  if (a.key != b.key) return descending ? a.key > b.key : a.key < b.key;
  if (a.monId != b.monId) return a.monId < b.monId;
  return a.seq < b.seq;
}

int MonsterInvenLayer::sortOrderOfButton(int button) {
  return button >= 0 && button < kSortButtonCount ? kOrderOfButton[button] : -1;
}

// Not every number in the range of the enum has a button: order 4 gives -1, and setSortOrder
// relies on that to reject it.
int MonsterInvenLayer::buttonOfSortOrder(int order) {
  for (int button = 0; button < kSortButtonCount; ++button) {
    if (kOrderOfButton[button] == order) return button;
  }
  return -1;
}

// The store holds a plain pointer to its listener, so it must be cleared before this object goes.
// The comparison leaves another listener alone if one has since taken the place.
MonsterInvenLayer::~MonsterInvenLayer() {
  MonsterManager* store = MonsterManager::sharedDirector();
  if (store->getListListener() == this) store->setListListener(nullptr);
}

// The order matters: the scroll must exist before slots or cards are added to its content, and the
// card size must be measured before a redraw places anything. Returns false when the base, the
// root, the scroll or one of the two special cards cannot be made.
bool MonsterInvenLayer::init() {
  if (!CommonLayer::init()) return false;
  m_root = listpanel::addRoot(this);
  if (!m_root) return false;
  m_panel = listpanel::addPanel(m_root);
  const engine::Size panel = m_panel->getContentSize();
  engine::Node* frame = GameUtil::makeFrame("inventory_in_panel", kFrameWidth, false);
  frame->setPosition(panel.width / 2, panel.height / 2 + kFrameLift);
  m_panel->addChild(frame);

  for (int button = 0; button < kSortButtonCount; ++button) {
    m_sortButtons[button] =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage(kSortPictures[button]));
    m_sortButtons[button]->setPosition(kSortButtonX + kSortButtonStep * button, kSortButtonY);
    // The button's index is also its tag.
    m_panel->addChild(m_sortButtons[button], 0, button);
  }
  // Drawn at order 1, above the buttons at order 0. With the default acquisition order the glow
  // starts on button 3, at x 36 + 53 * 3 = 195.
  m_sortGlow = engine::Sprite::create("inventory_choose_glow.png");
  m_panel->addChild(m_sortGlow, 1);
  moveSortGlow();

  m_scroll = listpanel::addScroll(m_root, m_panel, kScrollLift, kScrollHeight);
  if (!m_scroll) return false;

  engine::Node* content = m_scroll->getContentLayer();
  m_emptySlot = MonsterBox::create();
  m_addSlot = MonsterBox::create();
  if (!m_emptySlot || !m_addSlot) return false;
  // The special seqs stand for slots, not held monsters. These two boxes stay out of m_cards, so
  // the filters, sorting and counting never meet them.
  m_emptySlot->setMonster(MonsterBox::kEmptySlotSeq);
  m_addSlot->setMonster(MonsterBox::kAddSlotSeq);
  for (MonsterBox* special : {m_emptySlot, m_addSlot}) {
    special->setScale(kCardScale);
    special->setTag(special->getSeq());
    special->setPosition(kOffGrid, kOffGrid);
    content->addChild(special);
  }
  m_emptySlot->setVisible(false);
  // The bounding box includes the scale, so this is the size on the grid. The hidden empty slot
  // serves as the measure, having the same scale as the monster cards.
  m_cardSize = m_emptySlot->getBoundingBox().size;

  m_countLabel = listpanel::addCountLabel(m_panel);

  setSwallowsTouches(true);
  // The monsters and the room held before the list was made.
  setInvenSize(GameData::sharedDirector()->userInfo.getInvenCount());
  MonsterManager* store = MonsterManager::sharedDirector();
  // Existing monsters are added by hand first, because the store reports changes only to a
  // registered listener.
  for (const auto& [seq, monster] : store->getMonsters()) addMonster(&monster);
  store->setListListener(this);
  return true;
}

// Goes straight to engine::Layer and passes over CommonLayer, as does onExit; the pair must stay
// symmetric.
void MonsterInvenLayer::onEnter() { engine::Layer::onEnter(); }

void MonsterInvenLayer::onExit() { engine::Layer::onExit(); }

// --- mode and redraw ---------------------------------------------------------------------------

void MonsterInvenLayer::setInventoryType(int type, int subValue, const Json::Value& extra) {
  // Touch may have been switched off through callback_allTouchEnable, so setting a mode turns it
  // back on.
  setTouchEnabled(true);
  m_type = type;
  m_subValue = subValue;
  m_extra = extra;
  monDrawUpdate(true, false);
}

// An order without a button changes nothing. The glow moves at once but the cards do not: the
// caller must follow with monDrawUpdate, as touchOnPanel does.
void MonsterInvenLayer::setSortOrder(int order) {
  if (buttonOfSortOrder(order) < 0) return;
  m_sortOrder = order;
  moveSortGlow();
}

// A card must clear all the rules, and one without a table row is refused.
bool MonsterInvenLayer::passesTowerRule(const MonsterBox& card) const {
  const monData* row = card.getMonData();
  if (!row) return false;
  for (const TowerRule& rule : kTowerRules) {
    // Absent members count as 1, so an empty extra refuses nobody; an explicit 0 is what activates
    // a rule.
    if (integerMember(m_extra, rule.member, 1) != 0) continue;
    const int value = rule.field == 0   ? row->getAttribute()
                      : rule.field == 1 ? row->getSpecies()
                                        : row->getMonCha();
    if (value == rule.value) return false;
  }
  return true;
}

// `gray` is reset first, so callers get a defined value on every return. A card can be shown and
// greyed together.
bool MonsterInvenLayer::showsInMode(const MonsterBox& card, bool& gray) const {
  gray = false;
  const monData* row = card.getMonData();
  if (!row) return false;
  const bool battler = GameUtil::isMonsterCharBattleEnable(row->getMonCha());
  switch (m_type) {
    case Inven_Box:
    case Inven_Fusion:
      return true;
    case Inven_TeamPage:
    case Inven_ArenaDeck:
    case Inven_GuildDeck:
    case Inven_RuneFitting:
      return battler;
    case Inven_TowerDeck:
      return battler && passesTowerRule(card);
    case Inven_EvolutionBase: {
      // Needs a follow-up form and at least one material with a positive id. Below its maximum
      // level the monster still shows, but greyed.
      const bool evolves =
          row->getEvoID() > 0 && std::any_of(row->evoMonList.begin(), row->evoMonList.end(),
                                             [](int material) { return material > 0; });
      gray = card.getLevel() < row->getMaxLevel();
      return evolves;
    }
    case Inven_Enchant:
      return battler && card.getEnchantLevel() < row->getMaxLevel();
    case Inven_EvolutionMaterial:
      // This is the one mode in which the sub value affects which cards show.
      return MonsterManager::sharedDirector()->isEvolutionMaterialMonster(m_subValue,
                                                                          card.getMonsterId());
    case Inven_Sale:
      return !GameData::sharedDirector()->isEquipMonster(card.getSeq());
    // An unknown mode shows no cards.
    default:
      return false;
  }
}

// Returns whether the mode dictates the flag, and puts the flag itself in `team`. On false `team`
// is untouched and the card keeps its own flag.
bool MonsterInvenLayer::teamOfMode(int seq, bool& team) const {
  const GameData* data = GameData::sharedDirector();
  const PartyInfo& parties = data->partyInfo;
  auto holds = [seq](const int* places, int count) {
    return std::find(places, places + count, seq) != places + count;
  };
  switch (m_type) {
    case Inven_TeamPage: {
      // The selected page is checked before it indexes the array; a page out of range counts as
      // holding nobody.
      const int page = data->userInfo.getSelectParty();
      team = page >= 0 && page < PartyInfo::kPageCount &&
             holds(parties.pages[page].monsters, PartyData::kPlaceCount);
      return true;
    }
    case Inven_ArenaDeck:
    case Inven_GuildDeck:
    case Inven_TowerDeck:
      // The deck index comes from the mode: arena 2 - 2 = 0, guild 1, tower 2. The three enum
      // values must stay consecutive and in the order of the decks.
      team = holds(parties.decks[m_type - Inven_ArenaDeck].monsters, PartyData2::kPlaceCount);
      return true;
    case Inven_Sale:
      team = false;
      return true;
    default:
      return false;
  }
}

// A missing row sorts as 0. Acquisition has no field of its own and uses the seq, so lower seqs
// come first.
int MonsterInvenLayer::sortKey(const MonsterBox& card) const {
  const monData* row = card.getMonData();
  switch (m_sortOrder) {
    case Sort_Rarity:
      return row ? row->getRare() : 0;
    case Sort_Species:
      return row ? row->getSpecies() : 0;
    case Sort_Attribute:
      return row ? row->getAttribute() : 0;
    case Sort_Hp:
      return card.getHp(true);
    case Sort_Attack:
      return card.getAtk(true);
    default:
      return card.getSeq();
  }
}

// The card's bottom line shows the value sorted by where there is one to print; species, attribute
// and acquisition fall back to the level.
int MonsterInvenLayer::bottomLineOfSort() const {
  switch (m_sortOrder) {
    case Sort_Rarity:
      return MonsterBox::Bottom_Stars;
    case Sort_Hp:
      return MonsterBox::Bottom_Hp;
    case Sort_Attack:
      return MonsterBox::Bottom_Attack;
    default:
      return MonsterBox::Bottom_Level;
  }
}

bool MonsterInvenLayer::isPlaced(const engine::Node* node) { return listpanel::isPlaced(node); }

// Places count from 0, left to right and then down, while y grows upward, hence the subtraction
// from the content height. With an 80 by 80 card, place 7 is column 2, row 1: x = 40 + 8 + 86 * 2
// = 220, and in a two-row content of height 172, y = 172 + 40 - 86 * 2 = 40. The content size must
// be set before this is called.
void MonsterInvenLayer::placeAt(engine::Node* node, int place) const {
  const float contentHeight = m_scroll->getContentLayerSize().height;
  const int column = place % kColumns;
  const int row = place / kColumns;
  node->setPosition(
      m_cardSize.width / 2 + kGridLeft + (m_cardSize.width + kCardGap) * column,
      contentHeight + m_cardSize.height / 2 - (m_cardSize.height + kCardGap) * (row + 1));
}

// Works in passes: park the blanks, filter and refresh the cards, sort, size the content, then
// place cards, blanks and the add slot. Cards are reused, so whatever an earlier mode left on them
// has to be reset here.
void MonsterInvenLayer::monDrawUpdate(bool keepScroll, bool keepSelection) {
  // Read before the content is resized, and put back at the end when `keepScroll` is set.
  const engine::Vec2 offset = m_scroll->getContentLayerPosition();
  // The room may have grown with a reply since the list last heard of it.
  setInvenSize(GameData::sharedDirector()->userInfo.getInvenCount());
  for (engine::Sprite* blank : m_blankSlots) {
    blank->setVisible(false);
    blank->setPosition(kOffGrid, kOffGrid);
  }

  const MonsterManager* store = MonsterManager::sharedDirector();
  std::vector<MonsterList> shown;
  for (MonsterBox* card : m_cards) {
    const UserMonster* monster = store->getMonster(card->getSeq());
    if (!keepSelection) card->setShowSelect(MonsterBox::Select_None);
    card->setGray(false);
    card->setShowEquip(true);
    card->setShowLock(monster && monster->locked);
    bool gray = false;
    // A card whose monster is gone or whose row is missing is not live.
    const bool live = monster && !monster->del_yn && card->getMonData();
    // The short circuit matters: showsInMode runs just for live cards.
    const bool shows = live && showsInMode(*card, gray);
    // Written in tower mode alone, for parked cards too, because isExistMonster reads this flag
    // after the redraw.
    if (m_type == Inven_TowerDeck) card->setEligible(shows);
    if (!shows) {
      card->setPosition(kOffGrid, kOffGrid);
      continue;
    }
    // Refreshed before sortKey reads the card, so hp and attack sort by current values.
    card->updateData();
    card->setGray(gray);
    bool team = false;
    // Set before the entry is built, since the entry copies the card's team flag.
    if (teamOfMode(card->getSeq(), team)) card->setTeamFlag(team);
    shown.push_back(
        {card->getSeq(), card->getMonsterId(), sortKey(*card), card->isTeamMember(), card});
  }
  const bool descending = descendingOrder(m_sortOrder);
  std::sort(shown.begin(), shown.end(), [descending](const MonsterList& a, const MonsterList& b) {
    return sortsBefore(a, b, descending);
  });

  const GameData* data = GameData::sharedDirector();
  const int cardCount = static_cast<int>(shown.size());
  const bool box = m_type == Inven_Box;
  // The box reserves a place for each unit of room plus one for the add slot. With 12 cards and
  // room for 20 that is 21 places; with 23 cards and room for 20 it is 24, so cards above the room
  // still show.
  const int places = box ? std::max(cardCount, data->userInfo.getInvenCount()) + 1 : cardCount;
  // Division rounded up: 21 places give (21 + 4) / 5 = 5 rows, and 0 places give 0.
  const int rows = (places + kColumns - 1) / kColumns;
  m_scroll->setContentLayerSize(
      engine::Size(kScrollWidth, (m_cardSize.height + kCardGap) * static_cast<float>(rows)));

  m_shown.clear();
  const int bottom = bottomLineOfSort();
  for (int place = 0; place < cardCount; ++place) {
    MonsterBox* card = shown[static_cast<size_t>(place)].card;
    placeAt(card, place);
    card->setShowBottomType(bottom);
    m_shown.push_back(card->getSeq());
  }
  if (box) {
    // Blanks fill the room between the cards and the add slot: 21 - 1 - 12 = 8 in the example
    // above. The pool size caps the count, and a full box gives 0.
    const int blanks = std::min(places - 1 - cardCount, static_cast<int>(m_blankSlots.size()));
    for (int i = 0; i < blanks; ++i) {
      engine::Sprite* blank = m_blankSlots[static_cast<size_t>(i)];
      placeAt(blank, cardCount + i);
      blank->setVisible(true);
    }
    placeAt(m_addSlot, places - 1);
    m_addSlot->setVisible(true);
  } else {
    // Parking is enough to disable the slot, because the tap handler tests its position, not its
    // visibility.
    m_addSlot->setPosition(kOffGrid, kOffGrid);
  }
  if (keepScroll) m_scroll->setContenctLayerPosition(offset);
  updateCountLabel();
}

// Outside the box the label is blank. In the box it counts cards whose monster the store still
// has, whether or not the last redraw placed them.
void MonsterInvenLayer::updateCountLabel() {
  if (m_type != Inven_Box) {
    m_countLabel->setString("");
    return;
  }
  const MonsterManager* store = MonsterManager::sharedDirector();
  const auto held = std::count_if(m_cards.begin(), m_cards.end(), [store](const MonsterBox* card) {
    return store->getMonster(card->getSeq()) != nullptr;
  });
  m_countLabel->setString(std::to_string(held) + "/" +
                          std::to_string(GameData::sharedDirector()->userInfo.getInvenCount()));
}

void MonsterInvenLayer::moveSortGlow() {
  const int button = buttonOfSortOrder(m_sortOrder);
  m_sortGlow->setPosition(kSortButtonX + kSortButtonStep * button, kSortButtonY);
}

void MonsterInvenLayer::setShowSelect(int seq, int mark) {
  if (MonsterBox* card = getCard(seq)) card->setShowSelect(mark);
}

// The range test relies on the team page and the three decks being modes 1 to 4. teamOfMode sets
// the flag for all of these, so its result can be ignored. Cards are neither moved nor sorted
// again.
void MonsterInvenLayer::update2partySetting() {
  if (m_type < Inven_TeamPage || m_type > Inven_TowerDeck) return;
  for (MonsterBox* card : m_cards) {
    bool team = false;
    teamOfMode(card->getSeq(), team);
    card->setTeamFlag(team);
  }
}

// --- the monster store's changes ----------------------------------------------------------------

MonsterBox* MonsterInvenLayer::getCard(int seq) const {
  for (MonsterBox* card : m_cards) {
    if (card->getSeq() == seq) return card;
  }
  return nullptr;
}

// A seq that already has a card is refreshed, so repeated reports make no duplicates. A new card
// starts parked and waits for the next redraw to get a place.
void MonsterInvenLayer::addMonster(const UserMonster* monster) {
  if (!monster) return;
  if (MonsterBox* known = getCard(monster->seq)) {
    known->updateData();
    return;
  }
  MonsterBox* card = MonsterBox::create();
  if (!card) return;
  card->setMonster(monster->seq);
  // The seq does not take when the monster has no table row. Leaving here, before the card joins
  // the content or m_cards, keeps such monsters out of the list.
  if (card->getSeq() != monster->seq) return;  // no table row
  card->setScale(kCardScale);
  card->setVisible(false);
  card->setTag(monster->seq);
  card->setPosition(kOffGrid, kOffGrid);
  card->setShowEquip(true);
  // The scroll content owns the card; m_cards holds a plain pointer, so the two must be added and
  // removed together.
  m_scroll->getContentLayer()->addChild(card);
  m_cards.push_back(card);
}

void MonsterInvenLayer::updateMonster(int seq) {
  if (MonsterBox* card = getCard(seq)) card->updateData();
}

void MonsterInvenLayer::removeMonster(int seq) {
  const auto found = std::find_if(m_cards.begin(), m_cards.end(),
                                  [seq](const MonsterBox* card) { return card->getSeq() == seq; });
  if (found == m_cards.end()) return;
  MonsterBox* card = *found;
  // Dropped from m_cards before leaving its parent, which may destroy it, so no dead pointer stays
  // in the list. Its seq remains in m_shown until the next redraw.
  m_cards.erase(found);
  card->removeFromParent();
}

bool MonsterInvenLayer::isExistMonster(int seq) const {
  const MonsterBox* card = getCard(seq);
  return card && card->isEligible();
}

// The pool only grows: from 20 blanks a count of 25 adds 5, and a count of 15 adds none. Spare
// blanks stay hidden and parked.
void MonsterInvenLayer::setInvenSize(int count) {
  while (static_cast<int>(m_blankSlots.size()) < count) {
    engine::Sprite* blank = engine::Sprite::create("thumb_blank.png");
    blank->setScale(kCardScale);
    blank->setVisible(false);
    blank->setPosition(kOffGrid, kOffGrid);
    m_scroll->getContentLayer()->addChild(blank);
    m_blankSlots.push_back(blank);
  }
}

// `monIds` is a copy because matched entries are struck from it. Asking for {7, 7, 9} takes up to
// two cards of monster 7 and one of 9; the result is shorter when too few cards qualify, so the
// caller must compare the sizes. Cards parked by the current mode are searched as well.
std::vector<MonsterBox*> MonsterInvenLayer::getMonsterBox(std::vector<int> monIds, bool freeOnly,
                                                          const std::vector<int>& excluded) const {
  std::vector<MonsterBox*> found;
  const GameData* data = GameData::sharedDirector();
  for (MonsterBox* card : m_cards) {
    if (monIds.empty()) break;
    if (std::find(excluded.begin(), excluded.end(), card->getSeq()) != excluded.end()) continue;
    const auto wanted = std::find(monIds.begin(), monIds.end(), card->getMonsterId());
    if (wanted == monIds.end()) continue;
    // A selection mark counts as taken, so a card already picked on the screen is not offered
    // twice.
    if (freeOnly && (card->getShowLock() || data->isEquipMonster(card->getSeq()) ||
                     card->getShowSelect() != MonsterBox::Select_None)) {
      continue;
    }
    found.push_back(card);
    monIds.erase(wanted);
  }
  return found;
}

engine::Vec2 MonsterInvenLayer::getScrollLayerPosition() const {
  return m_scroll->getContentLayerPosition();
}

void MonsterInvenLayer::setScrollLayerPosition(const engine::Vec2& position) {
  m_scroll->setContenctLayerPosition(position);
}

engine::Sprite* MonsterInvenLayer::getSortButton(int button) const {
  return button >= 0 && button < kSortButtonCount ? m_sortButtons[button] : nullptr;
}

// --- owner, requests and popups -----------------------------------------------------------------

CommonTwoFrameLayer* MonsterInvenLayer::owner() const { return listpanel::ownerOf(this); }

// The sound plays even when no owner window is found; the report is then dropped.
void MonsterInvenLayer::report(int op, int value, engine::Node* node) {
  playButtonSound();
  if (CommonTwoFrameLayer* window = owner()) window->callback_twoFrameLayer(op, value, node);
}

// A failed reply leaves the grid as it was. A successful one redraws with the scroll kept and the
// selection marks cleared, so an owner that needs its marks must set them again.
void MonsterInvenLayer::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  monDrawUpdate(true, false);
  if (requestId == Request_BuyItem) {
    // Tracked after the reply has succeeded, not when the request is sent.
    GameUtil::trackUseGem(kGemUseAddInven);
    m_scroll->resumeScrollTimer();
  }
}

// Handles two questions in a chain: agreeing to extend either sends the purchase or, with too few
// gems, asks a second question whose yes opens the shop. Answers other than yes end it.
void MonsterInvenLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (tag != kPopupTagYes) return;
  GameData* data = GameData::sharedDirector();
  TextManager* texts = TextManager::sharedDirector();
  if (kind == PopupType_InvenExtend) {
    const int price = data->getAddInvenPrice();
    // A price below 1 means there is no further extension to buy. Otherwise, at a price of 30, 29
    // gems lead to the shop question and 30 are enough.
    if (price < 1) {
      PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                texts->getText(TextKind_UI, kNoMoreExtensionText));
    } else if (data->userInfo.getGem() < price) {
      PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo29,
                                                texts->getText(TextKind_UI, kExtensionShortText));
    } else {
      Json::Value body(Json::objectValue);
      // The request names the price entry, not the amount. The new room arrives with the reply,
      // which callback_network handles.
      body["price_cd"] = "price_inven_add";
      send_network(Request_BuyItem, 0, body);
    }
  } else if (kind == PopupType_YesNo29) {
    Basecamp_Shop::openOnGemTab(getLocalZOrder() + 1);
  }
}

void MonsterInvenLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// Called once a press has lasted long enough. It tells the window about the long touch before
// opening the popup.
void MonsterInvenLayer::touchCheckDetect() {
  CommonTwoFrameLayer* window = owner();
  if (window && window->getPanelType() == kFrameTypeWithoutLongPress) return;
  if (window) window->setLongTouch(true);
  // The value is the seq that onTouchBegan gave the checker.
  const int seq = LongTouchChecker::sharedDirector()->getCheckValue();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The popup is shared and may still hang in a scene; a node can have just one parent, so it is
  // detached before being shown again.
  summary->removeFromParent();
  summary->monSetting(seq);
  summary->activity(true, true, kSummaryZOrder);
}

// --- touches -------------------------------------------------------------------------------------

bool MonsterInvenLayer::inScrollArea(const engine::Vec2& world) const {
  return listpanel::holds(m_scroll, m_scroll->convertToNodeSpace(world));
}

MonsterBox* MonsterInvenLayer::cardAt(const engine::Vec2& world) const {
  return listpanel::placedBoxAt(m_cards, m_scroll->getContentLayer(), world);
}

// A touch in the scroll area goes to the scroll and perhaps the long-press checker; one elsewhere
// on the panel acts at once, on press. Returning false for the rest leaves the touch to other
// layers.
bool MonsterInvenLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  m_touchInArea = inScrollArea(world);
  if (m_touchInArea) {
    m_scroll->touchBegan(world);
    if (MonsterBox* card = cardAt(world)) {
      LongTouchChecker* checker = LongTouchChecker::sharedDirector();
      checker->touchCheckBegin(this, card->getSeq(), card->getMonsterId());
      // A hard press skips the wait and ends the timer at once.
      if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
    }
    return true;
  }
  const engine::Vec2 local = m_panel->convertToNodeSpace(world);
  const engine::Size panel = m_panel->getContentSize();
  if (!engine::Rect(0, 0, panel.width, panel.height).containsPoint(local)) return false;
  touchOnPanel(world);
  return true;
}

void MonsterInvenLayer::touchOnPanel(const engine::Vec2& world) {
  // Close and tabs are tested before the sort buttons, and a hit there ends the handling. A tap on
  // the list's own tab is silent.
  switch (listpanel::spotOnPanel(m_panel, world, kOwnTab)) {
    case listpanel::Spot::Close:
      report(Report_Close, 0, nullptr);
      return;
    case listpanel::Spot::OtherTab:
      report(Report_SecondTab, 0, nullptr);
      return;
    case listpanel::Spot::OwnTab:
      return;
    case listpanel::Spot::None:
      break;
  }
  const engine::Vec2 local = m_panel->convertToNodeSpace(world);
  for (int button = 0; button < kSortButtonCount; ++button) {
    if (!m_sortButtons[button]->getBoundingBox().containsPoint(local)) continue;
    playButtonSound();
    setSortOrder(sortOrderOfButton(button));
    m_scroll->resumeScrollTimer();
    // Sorting again keeps the selection marks but not the scroll position, the reverse of
    // setInventoryType.
    monDrawUpdate(false, true);
    return;
  }
}

// A touch that began on the panel outside the scroll area never scrolls, even if it wanders in.
void MonsterInvenLayer::onTouchMoved(engine::Touch* touch) {
  if (!m_touchInArea) return;
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void MonsterInvenLayer::onTouchEnded(engine::Touch* touch) {
  // Stops the long-press timer before any early return, so it cannot fire after the finger has
  // lifted.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  if (!m_touchInArea) return;
  m_touchInArea = false;
  const engine::Vec2 world = touch->getLocation();
  const bool dragged = m_scroll->touchEnded(world, touch->getPreviousLocation());
  // A drag is not a tap, and neither is a release outside the scroll area.
  if (dragged || !inScrollArea(world)) return;
  const engine::Vec2 local = m_scroll->getContentLayer()->convertToNodeSpace(world);
  // The add slot is no member of m_cards, so it needs its own test. It opens the extension
  // question here and is not reported to the owner.
  if (m_type == Inven_Box && isPlaced(m_addSlot) &&
      m_addSlot->getBoundingBox().containsPoint(local)) {
    playButtonSound();
    PopupManager::sharedDirector()->pushPopup(this, PopupType_InvenExtend);
    return;
  }
  if (MonsterBox* card = cardAt(world)) report(Report_CardTapped, card->getSeq(), card);
}

// Closes the scroll's gesture as an ended touch would, but ignores the result, so a cancelled
// touch never counts as a tap.
void MonsterInvenLayer::onTouchCancelled(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  if (m_touchInArea) m_scroll->touchEnded(touch->getLocation(), touch->getPreviousLocation());
  m_touchInArea = false;
}
