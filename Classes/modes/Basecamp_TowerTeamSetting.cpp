/*
 * Draws the floor's enemies and the tower deck from the game data and sends the entry request once
 * the deck passes the checks. The deck is edited in place in the player's party data, so init()
 * backs it up before anything is drawn. teamSetting() redraws the team after a change and also
 * refreshes the unusable marks that canEnter() reads. A touch is tried on the enter button, then
 * on the team slots, then on the enemy cards. complete() sets the flag that keepsEdits() reports,
 * so an entered deck is kept.
 */
#include "modes/Basecamp_TowerTeamSetting.h"

#include <algorithm>
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/BattleType.h"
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
#include "modes/GuildScreen.h"
#include "modes/TowerFloors.h"
#include "network/RequestPath.h"

namespace {

constexpr float kCardScale = 0.7f;
constexpr float kSlotY = -26.0f;
constexpr float kLeaderX = -100.0f;
constexpr float kEnemyY = 124.0f;
// Indexed by enemy slot in monSetting(), so it needs an entry for each of TowerMonInfo::kSlotCount
// slots.
constexpr float kEnemyX[] = {-101.0f, -45.0f, 3.0f, 51.0f};
constexpr float kTextSize = 10.0f;
constexpr int kFloorNameCaption = 95;
constexpr int kFloorSkillCaption = 241;
const engine::Color3B kCaptionColour(255, 232, 35);
const engine::Color3B kLeaderSkillColour(49, 219, 230);
const engine::Color3B kCostColour(241, 170, 68);
const engine::Color3B kOverCostColour(255, 0, 0);
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(100, 100, 100);

// Slots 1, 2 and 3 lie 48 apart at -45, 3 and 51. The leader stands further left at -100, where
// the formula would give -93.
float slotX(int slot) { return slot == 0 ? kLeaderX : 48.0f * slot - 93.0f; }

std::string uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// A caption bar of the floor panel: its caption, then `text` after it.
void addCaptionBar(engine::Node* panel, const char* picture, float y, int caption,
                   engine::Node* text, float gap, const engine::Vec2& captionAnchor) {
  engine::Sprite* bar = engine::Sprite::create(picture);
  const engine::Size size = bar->getContentSize();
  bar->setPosition(size.width / 2.0f + 5.0f, y);
  panel->addChild(bar);
  engine::Label* title =
      engine::Label::createWithTTF(uiText(caption), currentLanguageFont(), kTextSize);
  title->setAnchorPoint(captionAnchor);
  title->setColor(kCaptionColour);
  // A top anchor hangs the caption 2 below the bar's upper edge, which suits text of several
  // lines; any other anchor centres it.
  title->setPosition(10.0f, captionAnchor.y == 1.0f ? size.height - 2.0f : size.height / 2.0f);
  bar->addChild(title);
  text->setAnchorPoint(captionAnchor);
  // The caption is anchored at its left edge, so its x plus its width is where it ends. A caption
  // 40 wide at x 10 with a gap of 9 puts the text at 59.
  text->setPosition(title->getPosition() + engine::Vec2(title->getContentSize().width + gap, 0));
  bar->addChild(text);
}

}  // namespace

Basecamp_TowerTeamSetting* Basecamp_TowerTeamSetting::create(const Json::Value& rule) {
  auto* panel = new Basecamp_TowerTeamSetting();
  return engine::autoreleasedOrNull(panel, panel->init(rule));
}

bool Basecamp_TowerTeamSetting::init(const Json::Value& rule) {
  if (!initFrame()) return false;
  GuildScreen::addPicture(m_frame, GameUtil::getFileName2MultiLanguage("box_enemyset.png"),
                          {0, 132});
  addFloorPanel();
  GuildScreen::addPicture(m_frame, GameUtil::getFileName2MultiLanguage("box_teamset_tower.png"),
                          {0, -20});
  GuildScreen::addPicture(m_frame, "box_teamcost.png", {76, 13});
  GuildScreen::addPicture(m_frame, "box_teamleader_txt.png", {0, -88});
  m_enterButton = GuildScreen::addPicture(m_frame, "common_button.png", {0, -145});
  m_enterButton->setTag(kEnterTag);
  engine::Sprite* caption =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("txt_enter.png"));
  const engine::Size button = m_enterButton->getContentSize();
  caption->setPosition(button.width / 2, button.height / 2);
  m_enterButton->addChild(caption);

  // Order matters: the backup must hold the deck as it was before any edit, and teamSetting()
  // compares the deck's cost with m_costLimit.
  backUpDeck();
  m_costLimit = TowerFloors::costLimit(rule, m_pGameData->getMaxCostCalc());
  monSetting();
  teamSetting();
  return true;
}

void Basecamp_TowerTeamSetting::addFloorPanel() {
  const TowerStatInfo& floor = m_pGameData->towerStatInfo;
  engine::Sprite* panel = GuildScreen::addPicture(m_frame, "box_towerinfo.png", {0, 60});
  engine::Label* name =
      label(TextManager::sharedDirector()->getText(TextKind_Text, floor.tower_nm), kTextSize);
  addCaptionBar(panel, "txtbar_enemy.png", 55.0f, kFloorNameCaption, name, 10.0f, {0.0f, 0.5f});
  const skillData* skill = findSkillRow(floor.tower_skill);
  // An unknown skill leaves the text empty. The fixed size makes a long description wrap at 170.
  engine::Label* detail =
      engine::Label::createWithTTF(skill ? GameUtil::getSkillDetail(skill, 1) : std::string(),
                                   currentLanguageFont(), kTextSize, engine::Size(170, 100));
  addCaptionBar(panel, "txtbar_enemy2.png", 25.0f, kFloorSkillCaption, detail, 9.0f, {0.0f, 1.0f});
}

// Points into the player's live party data, so a write through it changes the real deck at once.
int* Basecamp_TowerTeamSetting::deck() const {
  return m_pGameData->partyInfo.decks[kTowerDeck].monsters;
}

void Basecamp_TowerTeamSetting::monSetting() {
  // Old cards leave the frame and the list together, so that enemyCardAt() never meets a card that
  // is gone.
  for (MonsterBox* card : m_enemyCards) card->removeFromParent();
  m_enemyCards.clear();
  for (int slot = 0; slot < TowerMonInfo::kSlotCount; ++slot) {
    const CustomMonsterData& enemy = m_pGameData->towerMonInfo.monsters[slot];
    MonsterBox* card = MonsterBox::create();
    // A slot without a known monster gets no card, so m_enemyCards can be shorter than the slot
    // count.
    if (!card || !findMonsterRow(enemy.monID)) continue;
    card->setMonsterID(enemy.monID, enemy.level, enemy.enhanceLv, enemy.skills[0].level,
                       enemy.skills[1].level, enemy.skills[2].level, enemy.skills[3].level);
    card->setScale(kCardScale);
    card->setPosition(kEnemyX[slot], kEnemyY);
    // The tag ties the card to its slot, as its place in m_enemyCards may differ; onTouchBegan()
    // uses it to look up the enemy's data.
    card->setTag(slot);
    m_frame->addChild(card);
    m_enemyCards.push_back(card);
  }
}

// Empty slots count as usable, because markUnusableMembers() leaves their flag false.
bool Basecamp_TowerTeamSetting::allMembersUsable() const {
  return std::none_of(m_unusable.begin(), m_unusable.end(), [](bool unusable) { return unusable; });
}

// Only the leader's place must be filled. A cost equal to the limit still passes. The tower key is
// tested apart from this, in onTouchBegan().
bool Basecamp_TowerTeamSetting::canEnter() const {
  return deck()[0] > 0 && allMembersUsable() && DeckSlots::cost(deck()) <= m_costLimit;
}

bool Basecamp_TowerTeamSetting::isMarkedUnusable(int slot) const {
  return slot >= 0 && slot < PartyData2::kPlaceCount && m_unusable[slot];
}

void Basecamp_TowerTeamSetting::teamSetting() {
  // The old nodes go first, then drawSlots() makes the cards that markUnusableMembers() inspects.
  // The button's tint comes after both because canEnter() depends on the marks.
  clearTeamNodes();
  drawSlots(slotX, kSlotY);
  markUnusableMembers();
  drawLeaderSkill({-110, -71}, kLeaderSkillColour, {16, -98});
  const int cost = DeckSlots::cost(deck());
  engine::Label* limit = label(std::to_string(m_costLimit), kTextSize);
  limit->setColor(kCostColour);
  limit->setAnchorPoint({0, 0.5f});
  limit->setPosition(104, 10);
  addTeamNode(limit);
  engine::Label* total = label(std::to_string(cost), kTextSize);
  // With a limit of 50, a cost of 50 keeps the normal colour and 51 turns red. The total is
  // anchored right and the limit left, so both grow away from the gap between them.
  total->setColor(cost > m_costLimit ? kOverCostColour : kCostColour);
  total->setAnchorPoint({1, 0.5f});
  total->setPosition(96, 10);
  addTeamNode(total);
  // The tint is only for show; a tap is tested again with canEnter().
  tintWithChildren(m_enterButton, canEnter() ? kEnabledTint : kDisabledTint);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->update2partySetting();
}

// A member the shared list does not offer under the floor's rule blocks the entry.
void Basecamp_TowerTeamSetting::markUnusableMembers() {
  m_unusable.fill(false);
  const MonsterInvenLayer* list = MonsterInvenLayer::pSingleton;
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const MonsterBox* card = getSlotCard(slot);
    // Without a shared list there is nothing to judge by, so no member is marked and the rule
    // blocks nobody.
    if (!card || !list || list->isExistMonster(card->getSeq())) continue;
    m_unusable[slot] = true;
    engine::Sprite* mark =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("ui_tower_no_use.png"));
    mark->setPosition(card->getPosition());
    addTeamNode(mark);
  }
}

void Basecamp_TowerTeamSetting::complete() {
  // Makes no checks of its own: the caller must already have tested canEnter() and the key.
  m_entered = true;
  m_pGameData->setBattleType(eBattleType_Tower);
  Json::Value body(Json::objectValue);
  body["tower_no"] = m_pGameData->towerSelectNo;
  send_network(Request_TowerEnt, 0, body);
}

MonsterBox* Basecamp_TowerTeamSetting::enemyCardAt(const engine::Vec2& world) const {
  // Bounding boxes are in the coordinates of the cards' parent, so the touch is brought into the
  // frame's space first.
  const engine::Vec2 local = m_frame->convertToNodeSpace(world);
  for (MonsterBox* card : m_enemyCards) {
    if (card->getBoundingBox().containsPoint(local)) return card;
  }
  return nullptr;
}

bool Basecamp_TowerTeamSetting::onTouchBegan(engine::Touch* touch) {
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // Only while the summary is closed.
  if (summary->getParent() && summary->isVisible()) return false;
  const engine::Vec2 world = touch->getLocation();
  if (m_enterButton->getBoundingBox().containsPoint(m_frame->convertToNodeSpace(world))) {
    if (canEnter()) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      if (m_pGameData->userInfo.getTowerKey() >= 1) complete();
    }
    // The button keeps the touch even when entry is refused, so the slots and enemies are not
    // tried.
    return true;
  }
  if (beginSlotPress(touch)) return true;
  if (MonsterBox* enemy = enemyCardAt(world)) {
    summary->removeFromParent();
    summary->monSetting(m_pGameData->towerMonInfo.monsters[enemy->getTag()]);
    summary->activity(false, true, kSummaryZOrder);
    return true;
  }
  return false;
}
