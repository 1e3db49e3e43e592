/*
 * Lays out one collection row and keeps its look in step with the player's progress.
 * setCollectionInfo creates the children and ends by calling drawCollectionInfo, which can be
 * called again whenever ownership or the reward state changes. m_cards and m_cardMonsters run in
 * parallel, so entry n of one belongs to entry n of the other. The row handles no touches here; it
 * answers questions about points through the button rectangle and getMonsterIndex.
 */
#include "basecamp/CollectionListBox.h"

#include <string>

#include "basecamp/MonsterBox.h"
#include "core/CollectionData.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "world/RewardIcon.h"

namespace {

constexpr int kTextReceived = 220;
// Compared with what getCollectState returns; a state other than these two is treated as reward
// received.
constexpr int kIncomplete = 0;
constexpr int kComplete = 1;
const engine::Color3B kNameColour(49, 219, 230);
const engine::Color3B kDimmed(100, 100, 100);
const engine::Color3B kWhite(255, 255, 255);
const engine::Vec2 kRewardAt(492.0f, 74.0f);
const engine::Vec2 kButtonAt(492.0f, 15.0f);
const RewardScales kRowScales{1.0f, 0.6f, 0.6f, 1.0f};

}  // namespace

CollectionListBox* CollectionListBox::create() {
  return engine::createAndInit<CollectionListBox>();
}

bool CollectionListBox::init() {
  if (!engine::Layer::init()) return false;
  engine::Sprite* background = engine::Sprite::create("collection_fusion_box.png");
  background->setAnchorPoint({0.0f, 0.0f});
  addChild(background);
  // The row is as large as its background picture.
  setContentSize(background->getContentSize());
  return true;
}

// Meant for one call per row: it only adds, so a second call would put a second set of labels and
// cards over the first.
void CollectionListBox::setCollectionInfo(const collectionData* collection) {
  if (!collection) return;
  m_collection = collection;
  engine::Label* name = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_Text, collection->collection_nm),
      currentLanguageFont(), 16.0f);
  name->setColor(kNameColour);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(14.0f, 87.0f);
  addChild(name);

  for (int slot = 0; slot < kCollectionMembers; ++slot) {
    // An empty slot leaves a gap, because the position below is worked out from the slot and not
    // from the number of cards so far.
    if (collection->mon[slot] <= 0) continue;
    MonsterBox* card = MonsterBox::create();
    card->setMonsterID(collection->mon[slot], 1, 0, 1, 1, 1, 1);
    // A card whose monster is unknown is never added to the row, nor to either list.
    if (!card->getMonData()) continue;
    card->setShowBottomType(MonsterBox::Bottom_None);
    const float w = card->getContentSize().width;
    // With a card 80 wide, slot 0 is centred at 40 + 9 = 49 and slot 2 at 49 + 2 * 90 = 229.
    card->setPosition(w / 2.0f + 9.0f + (w + 10.0f) * static_cast<float>(slot), 39.0f);
    addChild(card);
    m_cards.push_back(card);
    m_cardMonsters.push_back(collection->mon[slot]);
  }

  if (engine::Node* reward =
          RewardIcon::create(collection->reward_type, collection->reward_item, kRowScales)) {
    reward->setPosition(kRewardAt);
    addChild(reward);
  }
  // The amount is written for this range of reward types only, so the order of the enum in
  // RewardIcon matters here.
  if (collection->reward_type >= RewardIcon::Type_Gold &&
      collection->reward_type <= RewardIcon::Type_Stamina) {
    engine::Label* amount = engine::Label::createWithTTF(std::to_string(collection->reward_value),
                                                         currentLanguageFont(), 22.0f);
    amount->setColor(kNameColour);
    amount->setAnchorPoint({0.5f, 0.5f});
    amount->setPosition(492.0f, 43.0f);
    addChild(amount);
  }

  m_button = engine::Sprite::create(GameUtil::getFileName2MultiLanguage("get_button.png"));
  m_button->setPosition(kButtonAt);
  addChild(m_button);
  drawCollectionInfo();
}

void CollectionListBox::drawCollectionInfo() {
  if (!m_collection) return;
  const auto& everOwned = GameData::sharedDirector()->collecteMonInfo.counts;
  for (size_t n = 0; n < m_cards.size(); ++n) {
    const auto count = everOwned.find(m_cardMonsters[n]);
    // A monster with no entry counts the same as one with a count of 0.
    m_cards[n]->setGray(count == everOwned.end() || count->second < 1);
  }
  // Emptied on every redraw and filled again only in the complete state, so an earlier rectangle
  // cannot leave the button pressable.
  m_buttonRect = engine::Rect();
  switch (GameUtil::getCollectState(m_collection->collection_id)) {
    case kIncomplete:
      m_button->setVisible(true);
      m_button->setColor(kDimmed);
      break;
    case kComplete: {
      m_button->setVisible(true);
      m_button->setColor(kWhite);
      const engine::Size size = m_button->getContentSize();
      // The sprite is placed by its centre while a rectangle starts at its lower left corner: a
      // button of 100 by 40 gives x 442 and y -5.
      m_buttonRect = engine::Rect(kButtonAt.x - size.width / 2.0f, kButtonAt.y - size.height / 2.0f,
                                  size.width, size.height);
      break;
    }
    default:
      m_button->setVisible(false);
      // Redraws in this state reuse the first note and do not stack another on top.
      if (!m_receivedNote) {
        engine::Label* note = engine::Label::createWithTTF(
            TextManager::sharedDirector()->getText(TextKind_UI, kTextReceived),
            currentLanguageFont(), 18.0f);
        note->setAnchorPoint({0.5f, 0.5f});
        note->setPosition(kButtonAt);
        GameUtil::setScale2Width(note, 90.0f);
        addChild(note);
        m_receivedNote = note;
      }
      break;
  }
}

// Returns the monster id, not a position in the list. The cards are direct children of the row, so
// their boxes can be compared with the point as it is.
int CollectionListBox::getMonsterIndex(const engine::Vec2& point) const {
  for (size_t n = 0; n < m_cards.size(); ++n) {
    if (m_cards[n]->getBoundingBox().containsPoint(point)) return m_cardMonsters[n];
  }
  return 0;
}
