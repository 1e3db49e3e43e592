#include "modes/Basecamp_ArenaTeamSetting.h"

#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterEvolutionLine.h"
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
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr float kFrameWidth = 268.0f;
constexpr float kFrameHeight = 341.0f;
constexpr float kCardScale = 0.7f;
constexpr float kEmptyBoxScale = 0.6f;
constexpr float kSlotY = 24.0f;
constexpr float kLeaderX = -99.5f;
constexpr float kFirstMemberX = -45.0f;
constexpr float kMemberGap = 48.0f;
constexpr float kCostSize = 10.0f;
constexpr float kSkillSize = 12.0f;
constexpr int kTeamCostText = 18;
const engine::Color3B kCostColour(241, 170, 68);
const engine::Color3B kOverCostColour(255, 0, 0);
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(100, 100, 100);

engine::Sprite* placed(engine::Node* parent, const char* picture, const engine::Vec2& at) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  sprite->setPosition(at);
  parent->addChild(sprite);
  return sprite;
}

engine::Label* label(const std::string& text, float size) {
  return engine::Label::createWithTTF(text, currentLanguageFont(), size);
}

void tintWithChildren(engine::Node* node, const engine::Color3B& tint) {
  node->setColor(tint);
  for (engine::Node* child : node->getChildren()) tintWithChildren(child, tint);
}

float slotX(int slot) { return slot == 0 ? kLeaderX : kFirstMemberX + kMemberGap * (slot - 1); }

bool savesDeck(int requestId) {
  return requestId == Request_ArenaTeam || requestId == Request_GuildMatchTeam;
}

}  // namespace

Basecamp_ArenaTeamSetting* Basecamp_ArenaTeamSetting::create(int kind) {
  auto* panel = new Basecamp_ArenaTeamSetting();
  return engine::autoreleasedOrNull(panel, panel->init(kind));
}

bool Basecamp_ArenaTeamSetting::init(int kind) {
  if (!CommonLayer::init()) return false;
  // What the panel takes is not the list's.
  setSwallowsTouches(true);
  m_kind = kind;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float designHeight = CommonFrameLayer::kDesignWidth * win.height / win.width;
  m_frame = GameUtil::makeFrameByFourPiece("box_moninfo", kFrameWidth, kFrameHeight, false);
  m_frame->setPosition(kFrameWidth / 2 + 9.5f,
                       kFrameHeight / 2 + (designHeight - kFrameHeight) / 2);
  addChild(m_frame);

  const char* title = kind == Kind_Arena        ? "arena_team_title.png"
                      : kind == Kind_GuildMatch ? "guild_team_title.png"
                                                : nullptr;
  if (title) placed(m_frame, GameUtil::getFileName2MultiLanguage(title), {0, 150});
  if (int* edited = deck()) std::copy(edited, edited + PartyData2::kPlaceCount, m_backup.begin());

  placed(m_frame, "arena_team_back.png", {0, 30});
  placed(m_frame, "box_teamcost.png", {76, 68});
  placed(m_frame, "box_teamleader_txt.png", {0, -40});
  engine::Label* costTitle =
      label(TextManager::sharedDirector()->getText(TextKind_UI, kTeamCostText), kCostSize);
  costTitle->setPosition(-104, 55);
  m_frame->addChild(costTitle);

  m_completeButton = placed(m_frame, "common_button.png", {0, -140});
  m_completeButton->setTag(kCompleteTag);
  engine::Sprite* caption =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("button_txt_complete.png"));
  const engine::Size button = m_completeButton->getContentSize();
  caption->setPosition(button.width / 2, button.height / 2);
  m_completeButton->addChild(caption);

  teamSetting();
  return true;
}

int* Basecamp_ArenaTeamSetting::deck() const {
  if (!editsDeck()) return nullptr;
  return m_pGameData->partyInfo.decks[m_kind].monsters;
}

void Basecamp_ArenaTeamSetting::onEnter() {
  engine::Layer::onEnter();
  setVisible(true);
  setTouchEnabled(true);
}

void Basecamp_ArenaTeamSetting::onExit() {
  LongTouchChecker::sharedDirector()->touchCheckClear();
  m_teamNodes.clear();
  restoreUnlessCompleted();
  engine::Layer::onExit();
}

void Basecamp_ArenaTeamSetting::restoreUnlessCompleted() {
  int* edited = deck();
  if (m_completed || !edited) return;
  std::copy(m_backup.begin(), m_backup.end(), edited);
}

void Basecamp_ArenaTeamSetting::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
}

void Basecamp_ArenaTeamSetting::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_ArenaTeamSetting::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // A refused save must not keep the local deck apart from the server's on leaving.
  if (savesDeck(requestId) && NetworkManager::sharedDirector()->lastNetworkResult != 0) {
    m_completed = false;
  }
}

void Basecamp_ArenaTeamSetting::addTeamNode(engine::Node* node) {
  m_frame->addChild(node);
  m_teamNodes.push_back(node);
}

int Basecamp_ArenaTeamSetting::teamCost() const {
  const int* edited = deck();
  if (!edited) return 0;
  int cost = 0;
  const MonsterManager* store = MonsterManager::sharedDirector();
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const UserMonster* monster = edited[slot] > 0 ? store->getMonster(edited[slot]) : nullptr;
    const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
    if (row) cost += row->getCost();
  }
  return cost;
}

bool Basecamp_ArenaTeamSetting::canComplete() const {
  const int* edited = deck();
  return edited && edited[0] > 0 && teamCost() <= m_pGameData->getMaxCostCalc();
}

MonsterBox* Basecamp_ArenaTeamSetting::getSlotCard(int slot) const {
  for (engine::Node* node : m_teamNodes) {
    auto* card = dynamic_cast<MonsterBox*>(node);
    if (card && card->getTag() == slot) return card;
  }
  return nullptr;
}

void Basecamp_ArenaTeamSetting::teamSetting() {
  for (engine::Node* node : m_teamNodes) node->removeFromParent();
  m_teamNodes.clear();
  const int* edited = deck();
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const int seq = edited ? edited[slot] : 0;
    const UserMonster* monster =
        seq > 0 ? MonsterManager::sharedDirector()->getMonster(seq) : nullptr;
    if (monster) {
      MonsterBox* card = MonsterBox::create();
      card->setMonster(seq);
      card->setTag(slot);
      card->setScale(kCardScale);
      card->setPosition(slotX(slot), kSlotY);
      addTeamNode(card);
    } else {
      engine::Sprite* empty = engine::Sprite::create("teamsetting_empty_box.png");
      empty->setScale(kEmptyBoxScale);
      empty->setPosition(slotX(slot), kSlotY);
      addTeamNode(empty);
    }
  }
  if (edited && edited[0] > 0) drawLeaderSkill(edited[0]);
  drawCost(teamCost());
  tintWithChildren(m_completeButton, canComplete() ? kEnabledTint : kDisabledTint);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->update2partySetting();
}

void Basecamp_ArenaTeamSetting::drawLeaderSkill(int leaderSeq) {
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(leaderSeq);
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  const skillData* skill = row ? findSkillRow(row->getSkill(3)) : nullptr;
  if (!skill) return;
  engine::Label* name = label(skill->getName(), kSkillSize);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(-110, -23);
  addTeamNode(name);
  engine::Label* detail =
      engine::Label::createWithTTF(GameUtil::getSkillDetail(skill, 1), currentLanguageFont(),
                                   kSkillSize, engine::Size(252, 100));
  detail->setPosition(0, -50);
  addTeamNode(detail);
}

void Basecamp_ArenaTeamSetting::drawCost(int cost) {
  engine::Label* maximum = label(std::to_string(m_pGameData->getMaxCostCalc()), kCostSize);
  maximum->setColor(kCostColour);
  maximum->setAnchorPoint({0, 0.5f});
  maximum->setPosition(104, 65);
  addTeamNode(maximum);
  engine::Label* team = label(std::to_string(cost), kCostSize);
  team->setColor(cost > m_pGameData->getMaxCostCalc() ? kOverCostColour : kCostColour);
  team->setAnchorPoint({1, 0.5f});
  team->setPosition(96, 65);
  addTeamNode(team);
}

bool Basecamp_ArenaTeamSetting::sharesFamilyWithTeam(int monsterId) const {
  const monData* row = findMonsterRow(monsterId);
  if (!row) return false;
  const std::vector<const monData*> family = MonsterEvolutionLine::wholeLine(*row);
  const MonsterManager* store = MonsterManager::sharedDirector();
  const int* edited = deck();
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const UserMonster* member = edited[slot] > 0 ? store->getMonster(edited[slot]) : nullptr;
    if (!member) continue;
    for (const monData* form : family) {
      if (form->mon_id == member->mon_id) return true;
    }
  }
  return false;
}

void Basecamp_ArenaTeamSetting::selectMonster(MonsterBox* card) {
  int* edited = deck();
  if (!card || !edited) return;
  const int seq = card->getSeq();
  int* const end = edited + PartyData2::kPlaceCount;
  if (int* place = std::find(edited, end, seq); seq > 0 && place != end) {
    *place = 0;
  } else if (sharesFamilyWithTeam(card->getMonsterId())) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message,
        TextManager::sharedDirector()->getText(TextKind_UI, kSameFamilyText));
    return;
  } else if (int* empty = std::find(edited, end, 0); empty != end) {
    *empty = seq;
  }
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->updateMonster(seq);
  teamSetting();
}

void Basecamp_ArenaTeamSetting::complete() {
  m_completed = true;
  send_network(m_kind == Kind_Arena ? Request_ArenaTeam : Request_GuildMatchTeam, 0,
               Json::Value(Json::objectValue));
}

MonsterBox* Basecamp_ArenaTeamSetting::slotCardAt(const engine::Vec2& world) const {
  const engine::Vec2 local = m_frame->convertToNodeSpace(world);
  for (engine::Node* node : m_teamNodes) {
    auto* card = dynamic_cast<MonsterBox*>(node);
    if (card && card->getBoundingBox().containsPoint(local)) return card;
  }
  return nullptr;
}

bool Basecamp_ArenaTeamSetting::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  if (m_completeButton->getBoundingBox().containsPoint(m_frame->convertToNodeSpace(world))) {
    if (canComplete() && editsDeck()) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      complete();
    }
    return true;
  }
  if (MonsterBox* card = slotCardAt(world)) {
    m_pressedSeq = card->getSeq();
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    checker->touchCheckBegin(this, card->getSeq(), card->getMonsterId());
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
    return true;
  }
  return false;
}

void Basecamp_ArenaTeamSetting::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void Basecamp_ArenaTeamSetting::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  const int pressed = m_pressedSeq;
  m_pressedSeq = 0;
  MonsterBox* card = pressed > 0 ? slotCardAt(touch->getLocation()) : nullptr;
  if (card && card->getSeq() == pressed) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    selectMonster(card);
  }
}

void Basecamp_ArenaTeamSetting::onTouchCancelled(engine::Touch* /*touch*/) {
  m_pressedSeq = 0;
  LongTouchChecker::sharedDirector()->touchCheckEnded();
}

void Basecamp_ArenaTeamSetting::touchCheckDetect() {
  const int seq = LongTouchChecker::sharedDirector()->getCheckValue();
  // A press long enough to open the summary is no tap.
  m_pressedSeq = 0;
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  summary->monSetting(seq);
  summary->activity(false, true, kSummaryZOrder);
}
