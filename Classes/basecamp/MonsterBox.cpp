/*
 * Draws a monster card from an owned monster's sequence number, from a table id with given levels,
 * or as a placeholder slot. The setters store the data and call build, which replaces the pictures
 * and resets the display options, so options must be set after the data. updateData instead
 * refreshes an owned card in place and keeps its options. The show methods store what was asked
 * for before applying it, which lets a refresh replay the same wishes. Children are placed around
 * the card's origin, which is its centre.
 */
#include "basecamp/MonsterBox.h"

#include <string>

#include "basecamp/TeamMark.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"

namespace {

const char* const kBlankPicture = "thumb_blank.png";
const char* const kQuestionPicture = "thumb_q.png";
const char* const kAddPicture = "inventory_button_add.png";
const char* const kLockPicture = "thumb_lock.png";
const char* const kStarPicture = "rare_star.png";
const char* const kMaxLevelPicture = "lvmax.png";
const char* const kLevelPicture = "thumbparts_01.png";
const char* const kDigits = "numberset_a.png";
constexpr float kDigitWidth = 9.0f;
constexpr float kDigitHeight = 21.0f;
// The atlas begins at '+', so enchant texts such as "+3" and plain numbers come from one picture.
constexpr char kFirstDigit = '+';
constexpr float kStarScale = 0.5f;
constexpr float kBottomLineLift = 8.0f;
constexpr float kEnchantInset = 2.0f;
constexpr int kSlotTextId = 15;
constexpr float kSlotTextSize = 12.0f;
constexpr int kRareSymbolBase = 5000;
const engine::Color3B kGrayTint(100, 100, 100);
const engine::Color3B kNormalTint(255, 255, 255);

// Null means no glow, which setShowSelect takes as just clearing the old one.
const char* glowPicture(int mark) {
  switch (mark) {
    case MonsterBox::Select_Member:
      return "sub_choose_out_glow.png";
    case MonsterBox::Select_Leader:
      return "leader_choose_out_glow.png";
    case MonsterBox::Select_Sale:
      return "select_sell.png";
    default:
      return nullptr;
  }
}

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2, size.height / 2};
}

engine::LabelAtlas* digitLabel(const std::string& text) {
  return engine::LabelAtlas::create(text, kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
}

// Takes the pointer by reference and clears it, so a removed child cannot be touched again; null
// is accepted.
template <class Child>
void removeFromCard(Child*& child) {
  if (child) child->removeFromParent();
  child = nullptr;
}

}  // namespace

// Null for an attribute outside 1 to 5; callers then leave the frame out or unchanged.
const char* MonsterBox::attributeFrame(int attribute) {
  switch (attribute) {
    case 1:
      return "thumb_physical01.png";
    case 2:
      return "thumb_fire.png";
    case 3:
      return "thumb_water01.png";
    case 4:
      return "thumb_light.png";
    case 5:
      return "thumb_dark.png";
    default:
      return nullptr;
  }
}

MonsterBox* MonsterBox::create() { return engine::createAndInit<MonsterBox>(); }

bool MonsterBox::init() {
  if (!engine::Layer::init()) return false;
  setAnchorPoint({0, 0});
  build();
  return true;
}

MonsterBox* MonsterBox::copy() const {
  MonsterBox* card = create();
  if (!card) return nullptr;
  // Owned monsters and placeholders are rebuilt from their sequence number, which reads current
  // data; other cards have no such source, so their stored levels are passed on.
  if (m_seq > 0 || isPlaceholder()) {
    card->setMonster(m_seq);
  } else {
    card->setMonsterID(m_monId, m_level, m_enchantLevel, m_skillLevels[0], m_skillLevels[1],
                       m_skillLevels[2], m_skillLevels[3]);
  }
  // These follow the setter because its build has just reset the options to their defaults.
  card->setScale(getScaleX(), getScaleY());
  card->setShowBottomType(m_bottomType);
  card->setShowEquip(m_equipRequested);
  card->setShowEnchant(m_enchantRequested);
  card->setShowSelect(m_selectMark);
  card->setGray(m_gray);
  return card;
}

// An unknown sequence number, or one whose monster has no table row, returns before any field is
// written, so the card keeps showing what it did.
void MonsterBox::setMonster(int seq) {
  if (seq == kEmptySlotSeq || seq == kAddSlotSeq) {
    m_row = nullptr;
    m_seq = seq;
    m_monId = 0;
    m_level = m_enchantLevel = 0;
    for (int& level : m_skillLevels) level = 0;
    m_teamMember = false;
    build();
    return;
  }
  if (seq <= 0) return;
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  if (!monster) return;
  const monData* row = findMonsterRow(monster->mon_id);
  if (!row) return;
  m_row = row;
  m_seq = seq;
  m_monId = monster->mon_id;
  m_level = monster->mon_lv;
  m_enchantLevel = monster->enhance_lv;
  // Bounded by both the monster's skill count and the four levels stored here.
  for (int i = 0; i < UserMonster::kSkillCount && i < 4; ++i) {
    m_skillLevels[i] = monster->skills[i].level;
  }
  m_teamMember = GameData::sharedDirector()->isEquipMonster(seq);
  build();
}

void MonsterBox::setMonsterID(int monId, int level, int enchantLevel, int active1Level,
                              int active2Level, int passiveLevel, int leaderLevel) {
  const monData* row = findMonsterRow(monId);
  // An id without a row is accepted only when it is the no-monster id or a rarity symbol;
  // otherwise the card stays as it was.
  if (!row && monId != kNoMonsterId && !GameUtil::isMonsterRareSymbol(monId)) return;
  m_row = (monId == kNoMonsterId || GameUtil::isMonsterRareSymbol(monId)) ? nullptr : row;
  // Zero marks a card that belongs to no owned monster: stat then works from id and level, and
  // updateData leaves the card alone.
  m_seq = 0;
  m_monId = monId;
  m_level = level;
  m_enchantLevel = enchantLevel;
  m_skillLevels[0] = active1Level;
  m_skillLevels[1] = active2Level;
  m_skillLevels[2] = passiveLevel;
  m_skillLevels[3] = leaderLevel;
  m_teamMember = false;
  build();
}

// Works for owned monsters only, and changes nothing if the monster or its row can no longer be
// found. It does not call build, since that would reset the owner's options.
void MonsterBox::updateData() {
  if (m_seq <= 0) return;
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(m_seq);
  if (!monster) return;
  const monData* row = findMonsterRow(monster->mon_id);
  if (!row) return;
  m_level = monster->mon_lv;
  m_enchantLevel = monster->enhance_lv;
  for (int i = 0; i < UserMonster::kSkillCount && i < 4; ++i) {
    m_skillLevels[i] = monster->skills[i].level;
  }
  if (monster->mon_id != m_monId || row != m_row) {
    // An evolution keeps the card: its pictures change in place.
    m_monId = monster->mon_id;
    m_row = row;
    if (m_portrait) m_portrait->setTexture(row->icon + ".png");
    if (m_frame) {
      if (const char* frame = attributeFrame(row->getAttribute())) {
        m_frame->setTexture(frame);
        // Centred again because the new portrait texture may have another size.
        m_frame->setPosition(centreOf(m_portrait));
      }
    }
  }
  // Comes before setShowBottomType, which decides whether the new star row is visible.
  buildStarRow();
  m_teamMember = GameData::sharedDirector()->isEquipMonster(m_seq);
  // Replays the stored options against the new levels and team membership; the lock is taken from
  // the monster instead.
  setShowBottomType(m_bottomType);
  setShowEquip(m_equipRequested);
  setShowEnchant(m_enchantRequested);
  setShowSelect(m_selectMark);
  setShowLock(monster->locked);
  if (m_enchantLabel) m_enchantLabel->setString("+" + std::to_string(m_enchantLevel));
  applyGray();
}

bool MonsterBox::isRareSymbol() const { return GameUtil::isMonsterRareSymbol(m_monId); }

void MonsterBox::build() {
  // The portrait's own children first: they go with it.
  removeFromCard(m_lockMark);
  // Lock and frame are children of the portrait, so their pointers are cleared before the portrait
  // takes them along.
  removeFromCard(m_frame);
  removeFromCard(m_portrait);
  removeFromCard(m_teamMark);
  removeFromCard(m_numberLabel);
  removeFromCard(m_decoration);
  removeFromCard(m_enchantLabel);
  removeFromCard(m_starRow);
  removeFromCard(m_slotText);

  // The portrait comes first because the card's size is taken from it, and the labels and star row
  // are placed by that size.
  buildPortrait();
  setContentSize(m_portrait->getContentSize());
  const engine::Size size = getContentSize();

  m_lockMark = engine::Sprite::create(kLockPicture);
  m_lockMark->setPosition(centreOf(m_portrait));
  m_portrait->addChild(m_lockMark, 0);

  m_teamMark = teammark::add(this);

  m_numberLabel = digitLabel("");
  m_numberLabel->setAnchorPoint({0, 0.5f});
  addChild(m_numberLabel);

  // Without a table row there is no maximum to reach, so the plain level picture is used.
  const bool atMax = m_row && m_level >= m_row->getMaxLevel();
  m_decoration = engine::Sprite::create(atMax ? kMaxLevelPicture : kLevelPicture);
  addChild(m_decoration);

  m_enchantLabel = digitLabel("+" + std::to_string(m_enchantLevel));
  m_enchantLabel->setAnchorPoint({1, 1});
  // Anchored by its top right corner: on a card 100 by 100 that corner lands at (48, 52).
  m_enchantLabel->setPosition(size.width / 2 - kEnchantInset, size.height / 2 + kEnchantInset);
  addChild(m_enchantLabel);

  buildStarRow();

  // The defaults; the owner sets the lock afterwards.
  m_bottomType = Bottom_Level;
  // Set before the setters run, so each field already holds its default when they apply it.
  m_enchantRequested = true;
  m_equipRequested = false;
  m_selectMark = Select_None;
  m_gray = false;
  setShowBottomType(Bottom_Level);
  setShowEnchant(true);
  setShowEquip(false);
  setShowSelect(Select_None);
  setShowLock(false);
  applyGray();
}

// Picks one of four looks, and the order matters: the two slot kinds also have no row, so they
// must be tested before the question mark case.
void MonsterBox::buildPortrait() {
  if (m_seq == kEmptySlotSeq) {
    m_portrait = engine::Sprite::create(kBlankPicture);
    m_slotText =
        engine::Label::createWithTTF(TextManager::sharedDirector()->getText(0, kSlotTextId),
                                     currentLanguageFont(), kSlotTextSize);
    // Added to the card above the portrait, which joins it later at the default depth.
    addChild(m_slotText, 1);
  } else if (m_seq == kAddSlotSeq) {
    m_portrait = engine::Sprite::create(kBlankPicture);
    engine::Sprite* add = engine::Sprite::create(kAddPicture);
    add->setPosition(centreOf(m_portrait));
    m_portrait->addChild(add);
  } else if (m_monId == kNoMonsterId || !m_row) {
    m_portrait = engine::Sprite::create(kQuestionPicture);
    if (isRareSymbol()) {
      // A star and the rarity digit side by side at the centre.
      engine::Sprite* star = engine::Sprite::create(kStarPicture);
      // The star ends at the centre and the digit starts there, so the pair meets in the middle.
      star->setAnchorPoint({1, 0.5f});
      star->setPosition(centreOf(m_portrait));
      m_portrait->addChild(star);
      // The rarity is the id's distance from the base: 5004 shows 4.
      engine::LabelAtlas* digit = digitLabel(std::to_string(m_monId - kRareSymbolBase));
      digit->setAnchorPoint({0, 0.5f});
      digit->setPosition(centreOf(m_portrait));
      m_portrait->addChild(digit);
    }
  } else {
    m_portrait = engine::Sprite::create(m_row->icon + ".png");
    if (const char* frame = attributeFrame(m_row->getAttribute())) {
      m_frame = engine::Sprite::create(frame);
      m_frame->setPosition(centreOf(m_portrait));
      // Depth 1 keeps the frame above the lock at 0 and below the selection glow at 2.
      m_portrait->addChild(m_frame, 1);
    }
  }
  m_portrait->setPosition(0, 0);
  addChild(m_portrait);
}

// Can be called again at any time: it drops the old row first. A card without a table row gets an
// empty one, so m_starRow is not null afterwards.
void MonsterBox::buildStarRow() {
  removeFromCard(m_starRow);
  m_starRow = engine::Layer::create();
  m_starRow->setAnchorPoint({0, 0});
  m_starRow->setContentSize({0, 0});
  const int stars = m_row ? m_row->getRare() : 0;
  float width = 0;
  float height = 0;
  for (int i = 0; i < stars; ++i) {
    engine::Sprite* star = engine::Sprite::create(kStarPicture);
    star->setScale(kStarScale);
    star->setAnchorPoint({0, 0});
    const float starWidth = star->getContentSize().width * kStarScale;
    star->setPosition(starWidth * static_cast<float>(i), 0);
    // New stars take the current tint, so rebuilding a greyed card does not brighten them.
    star->setColor(m_gray ? kGrayTint : kNormalTint);
    m_starRow->addChild(star);
    width += starWidth;
    height = star->getContentSize().height * kStarScale;
  }
  m_starRow->setContentSize({width, height});
  // Stars are laid out from the left, so the row moves back by half its width: three stars 10 wide
  // give 30, starting at -15.
  m_starRow->setPosition(-width / 2, -getContentSize().height / 2);
  addChild(m_starRow);
}

void MonsterBox::setShowBottomType(int type) {
  m_bottomType = type;
  // The choice is stored even if the parts are not there yet.
  if (!m_numberLabel || !m_decoration || !m_starRow) return;
  // A placeholder shows no line, though the requested type stays stored.
  const int shown = isPlaceholder() ? Bottom_None : type;
  const float y = -getContentSize().height / 2 + kBottomLineLift;
  // A common starting state; the cases below then change what differs for their line.
  m_numberLabel->setVisible(true);
  m_decoration->setVisible(false);
  m_starRow->setVisible(false);
  switch (shown) {
    case Bottom_Level: {
      const bool atMax = m_row && m_level >= m_row->getMaxLevel();
      // The replaced picture keeps the tint of the one before.
      const engine::Color3B tint = m_decoration->getColor();
      m_decoration->setTexture(atMax ? kMaxLevelPicture : kLevelPicture);
      m_decoration->setColor(tint);
      m_decoration->setVisible(true);
      // At the maximum level the picture alone says so and takes the middle, without a number.
      if (atMax) {
        m_decoration->setAnchorPoint({0.5f, 0.5f});
        m_decoration->setPosition(0, y);
        m_numberLabel->setVisible(false);
      } else {
        m_numberLabel->setString(std::to_string(m_level));
        // Centres picture and number as a pair. The picture ends at x and the number starts there:
        // widths 20 and 18 give x = 1, so together they span -19 to 19.
        const float x =
            (m_decoration->getContentSize().width - m_numberLabel->getContentSize().width) / 2;
        m_decoration->setAnchorPoint({1, 0.5f});
        m_decoration->setPosition(x, y);
        m_numberLabel->setPosition(x, y);
      }
      break;
    }
    case Bottom_Hp:
    case Bottom_Attack:
    case Bottom_Speed:
    case Bottom_MonsterId: {
      // Stats are asked for with the bonus, which counts only for owned monsters.
      const int value = shown == Bottom_Hp       ? getHp(true)
                        : shown == Bottom_Attack ? getAtk(true)
                        : shown == Bottom_Speed  ? getSpd(true)
                                                 : m_monId;
      m_numberLabel->setString(std::to_string(value));
      // The label is anchored at its left edge, so half its width is taken off after the text is
      // set.
      m_numberLabel->setPosition(-m_numberLabel->getContentSize().width / 2, y);
      break;
    }
    case Bottom_Stars:
      m_numberLabel->setVisible(false);
      m_starRow->setVisible(true);
      break;
    default:
      // An empty text hides the line while the label itself stays visible.
      m_numberLabel->setString("");
      break;
  }
  // A rarity symbol already has its digit on the portrait, so the line below is hidden whatever
  // type was chosen.
  if (isRareSymbol()) {
    m_numberLabel->setVisible(false);
    m_decoration->setVisible(false);
  }
}

void MonsterBox::setShowSelect(int mark) {
  m_selectMark = mark;
  if (!m_portrait) return;
  // The old glow is removed first, so repeated calls never stack glows; the tag is how it is found
  // again.
  if (engine::Node* glow = m_portrait->getChildByTag(kGlowTag)) glow->removeFromParent();
  if (const char* picture = glowPicture(mark)) {
    engine::Sprite* glow = engine::Sprite::create(picture);
    glow->setPosition(centreOf(m_portrait));
    m_portrait->addChild(glow, 2, kGlowTag);
  }
}

void MonsterBox::setShowEquip(bool show) {
  m_equipRequested = show;
  if (!m_teamMark) return;
  // The request alone is not enough: the monster must also be in the team and the card must not be
  // a placeholder.
  const bool visible = show && !isPlaceholder() && m_teamMember;
  if (!visible) {
    m_teamMark->setVisible(false);
    return;
  }
  showTeamMark();
}

// The mark returned by replay is stored, as it is the one later calls must hide or replay.
void MonsterBox::showTeamMark() { m_teamMark = teammark::replay(this, m_teamMark); }

void MonsterBox::setTeamFlag(bool inTeam) {
  m_teamMember = inTeam;
  // Applies the stored request again, so the mark follows a change of team at once.
  setShowEquip(m_equipRequested);
}

void MonsterBox::setShowEnchant(bool show) {
  m_enchantRequested = show;
  // Level 0 shows no "+0", even when the label was asked for.
  if (m_enchantLabel) m_enchantLabel->setVisible(show && m_enchantLevel > 0 && !isPlaceholder());
}

void MonsterBox::setShowLock(bool show) {
  m_locked = show;
  if (m_lockMark) m_lockMark->setVisible(show);
}

void MonsterBox::setGray(bool gray) {
  m_gray = gray;
  applyGray();
}

void MonsterBox::applyGray() {
  // White leaves the pictures in their own colours, so the same pass both greys and restores.
  const engine::Color3B tint = m_gray ? kGrayTint : kNormalTint;
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_portrait), static_cast<engine::Node*>(m_frame),
        static_cast<engine::Node*>(m_decoration), static_cast<engine::Node*>(m_lockMark),
        static_cast<engine::Node*>(m_numberLabel), static_cast<engine::Node*>(m_enchantLabel),
        static_cast<engine::Node*>(m_slotText)}) {
    // Some looks lack a frame or slot text, so null entries are skipped.
    if (node) node->setColor(tint);
  }
  if (m_starRow) {
    // The stars are tinted one by one, as buildStarRow does when it makes them.
    for (engine::Node* star : m_starRow->getChildren()) star->setColor(tint);
  }
}

// An owned monster is looked up by sequence number and may include its bonus. Other cards are
// calculated from id and level, and withBonus has no effect on them.
int MonsterBox::stat(int which, bool withBonus) const {
  const auto kind = static_cast<eActorStat>(which);
  if (m_seq > 0) return GameUtil::statCalc(m_seq, kind, withBonus);
  return GameUtil::statCalc(m_monId, m_level, kind, 0);
}

int MonsterBox::getHp(bool withBonus) const { return stat(eActorStat_Hp, withBonus); }
int MonsterBox::getAtk(bool withBonus) const { return stat(eActorStat_Attack, withBonus); }
int MonsterBox::getSpd(bool withBonus) const { return stat(eActorStat_Speed, withBonus); }

int MonsterBox::getSkillLevel(int index) const {
  // An index outside 0 to 3 gives level 0.
  return index >= 0 && index < 4 ? m_skillLevels[index] : 0;
}

// The card's anchor is its lower left but its pictures surround the origin, so the box moves back
// by half its size. A card 100 by 100 at (200, 300) gets the origin (150, 250), which makes taps
// match what is seen.
engine::Rect MonsterBox::getBoundingBox() const {
  engine::Rect box = engine::Layer::getBoundingBox();
  box.origin.x -= box.size.width / 2;
  box.origin.y -= box.size.height / 2;
  return box;
}
