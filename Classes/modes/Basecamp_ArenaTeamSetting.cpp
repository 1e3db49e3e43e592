/*
 * Builds the team-editing panel and sends its save request. The kind chosen at creation decides
 * which saved deck deck() points at, and the panel edits that array in place, with a backup taken
 * before the first edit. teamSetting() is the one redraw: it rebuilds the slots, leader skill and
 * cost from the array, retints the complete button and tells the monster list to update. A save
 * sets m_completed, which keepsEdits() reports, and a refused reply clears it again.
 */
#include "modes/Basecamp_ArenaTeamSetting.h"

#include <string>

#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "modes/DeckSlots.h"
#include "modes/GuildScreen.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr float kSlotY = 24.0f;
constexpr float kLeaderX = -99.5f;
constexpr float kFirstMemberX = -45.0f;
constexpr float kMemberGap = 48.0f;
constexpr float kCostSize = 10.0f;
constexpr int kTeamCostText = 18;
const engine::Color3B kCostColour(241, 170, 68);
const engine::Color3B kOverCostColour(255, 0, 0);
const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(100, 100, 100);
const engine::Color3B kLeaderSkillColour(255, 255, 255);

// The leader stands apart on the left and the members follow in even steps: slot 1 is at -45, slot
// 2 at 3 and slot 4 at 99.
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
  // Stored before anything else, because deck() picks the array by it.
  m_kind = kind;
  if (!initFrame()) return false;
  const char* title = kind == Kind_Arena        ? "arena_team_title.png"
                      : kind == Kind_GuildMatch ? "guild_team_title.png"
                                                : nullptr;
  if (title) GuildScreen::addPicture(m_frame, GameUtil::getFileName2MultiLanguage(title), {0, 150});
  // Taken before the panel can change the deck, since later edits go straight into the player's
  // data.
  backUpDeck();

  GuildScreen::addPicture(m_frame, "arena_team_back.png", {0, 30});
  GuildScreen::addPicture(m_frame, "box_teamcost.png", {76, 68});
  GuildScreen::addPicture(m_frame, "box_teamleader_txt.png", {0, -40});
  engine::Label* costTitle =
      label(TextManager::sharedDirector()->getText(TextKind_UI, kTeamCostText), kCostSize);
  costTitle->setPosition(-104, 55);
  m_frame->addChild(costTitle);

  m_completeButton = GuildScreen::addPicture(m_frame, "common_button.png", {0, -140});
  m_completeButton->setTag(kCompleteTag);
  engine::Sprite* caption =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("button_txt_complete.png"));
  const engine::Size button = m_completeButton->getContentSize();
  caption->setPosition(button.width / 2, button.height / 2);
  m_completeButton->addChild(caption);

  // Comes last because it tints the complete button, which has to exist by then.
  teamSetting();
  return true;
}

// Points into the player's own party data, not a copy, so a write through it changes the deck at
// once. Callers must handle null, which is the answer for a kind without a deck.
int* Basecamp_ArenaTeamSetting::deck() const {
  if (!editsDeck()) return nullptr;
  return m_pGameData->partyInfo.decks[m_kind].monsters;
}

void Basecamp_ArenaTeamSetting::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
}

void Basecamp_ArenaTeamSetting::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // A refused save must not keep the local deck apart from the server's on leaving.
  if (savesDeck(requestId) && NetworkManager::sharedDirector()->lastNetworkResult != 0) {
    m_completed = false;
  }
}

int Basecamp_ArenaTeamSetting::teamCost() const {
  const int* edited = deck();
  return edited ? DeckSlots::cost(edited) : 0;
}

// A cost equal to the maximum still passes; one point over blocks the save. An empty leader slot
// blocks it at any cost.
bool Basecamp_ArenaTeamSetting::canComplete() const {
  const int* edited = deck();
  return edited && edited[0] > 0 && teamCost() <= m_pGameData->getMaxCostCalc();
}

void Basecamp_ArenaTeamSetting::teamSetting() {
  // The nodes of the last draw go first, or the new numbers would be drawn over the old ones.
  clearTeamNodes();
  drawSlots(slotX, kSlotY);
  drawLeaderSkill({-110, -23}, kLeaderSkillColour, {0, -50});
  drawCost(teamCost());
  tintWithChildren(m_completeButton, canComplete() ? kEnabledTint : kDisabledTint);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->update2partySetting();
}

// The maximum is anchored at its left edge and the team cost at its right edge, so both numbers
// grow away from the gap between x 96 and 104, however many digits they have.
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

void Basecamp_ArenaTeamSetting::complete() {
  // Set before the reply arrives, so that leaving in the meantime keeps the edits;
  // callback_network takes it back on a refusal.
  m_completed = true;
  send_network(m_kind == Kind_Arena ? Request_ArenaTeam : Request_GuildMatchTeam, 0,
               Json::Value(Json::objectValue));
}

bool Basecamp_ArenaTeamSetting::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  // The button is a child of m_frame, so the touch is converted to that node's space before it is
  // compared with the bounding box.
  if (m_completeButton->getBoundingBox().containsPoint(m_frame->convertToNodeSpace(world))) {
    if (canComplete() && editsDeck()) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      complete();
    }
    // A tap on the dimmed button is claimed as well, so it never starts a slot press.
    return true;
  }
  return beginSlotPress(touch);
}
