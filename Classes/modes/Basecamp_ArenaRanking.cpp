/*
 * Fills a sliding two-panel window with ranking rows from the game data and opens a monster
 * summary when a row's leader is tapped. init calls the virtual draw methods in turn, and these
 * pass a ranking to drawRecordBoxOf and drawRankOf, so a derived screen can show another ranking
 * by overriding them. Each row keeps a pointer to its record, which the touch code reads back, so
 * the ranking must outlive the rows.
 */
#include "modes/Basecamp_ArenaRanking.h"

#include <vector>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaScreen.h"
#include "network/ArenaRankInfo.h"

namespace {

using GuildScreen::addLabel;

}  // namespace

Basecamp_ArenaRanking* Basecamp_ArenaRanking::create() {
  return engine::createAndInit<Basecamp_ArenaRanking>();
}

// The window comes first, as every draw step adds to its panels. The draw calls reach a derived
// class's overrides because init runs after construction.
bool Basecamp_ArenaRanking::init() {
  if (!ArenaScreen::initWindow(this, m_window)) return false;
  drawTimePanel();
  drawRankRecordBox();
  drawRank();
  update(0.0f);
  scheduleUpdate();
  return true;
}

void Basecamp_ArenaRanking::drawTimePanel() {
  m_timeLabel = ArenaScreen::addTimePanel(m_window.infoLayer, m_designSize);
}

void Basecamp_ArenaRanking::update(float /*dt*/) {
  ArenaScreen::showCountdown(m_timeLabel,
                             ArenaScreen::countdownWithDays(ArenaScreen::secondsLeft()));
}

void Basecamp_ArenaRanking::drawRankRecordBox() { drawRecordBoxOf(m_pGameData->arenaRank); }

void Basecamp_ArenaRanking::drawRecordBoxOf(const ArenaRankInfo& ranking) {
  ArenaScreen::addRankRecordBox(m_window.infoLayer, m_designSize, ranking.ownRow);
}

engine::Node* Basecamp_ArenaRanking::makeTitleBar(float width) {
  return GuildScreen::makeTitleBar(width);
}

void Basecamp_ArenaRanking::drawRank() { drawRankOf(m_pGameData->arenaRank); }

// Takes the ranking by non-const reference because the rows store plain pointers to its records.
// Call it again after the records are replaced or moved.
void Basecamp_ArenaRanking::drawRankOf(ArenaRankInfo& ranking) {
  m_window.scrollList->getContentLayer()->removeAllChildren();
  std::vector<engine::Node*> rows;
  for (ArenaRank& record : ranking.rows) {
    engine::Node* row = getRankBox(&record);
    row->setUserData(&record);
    rows.push_back(row);
  }
  GuildScreen::placeRows(m_window.scrollList, rows, kRowHeight);
  ArenaScreen::addOwnRankLine(m_window.listPanel, ranking.ownRow);
}

engine::Node* Basecamp_ArenaRanking::getRankBox(ArenaRank* rowRecord) {
  const ArenaRank& row = *rowRecord;
  engine::Sprite* box = engine::Sprite::create("arena_ranking_panel.png");
  const float half = box->getContentSize().height / 2.0f;
  ArenaScreen::addPlaceNumber(box, row.rank, {32.0f, half});
  if (MonsterBox* leader = MonsterBox::create()) {
    // The ranking row supplies only the leader's id, level and enhancement; the four skill levels
    // are given as 1.
    leader->setMonsterID(row.leader_mon_id, row.leader_mon_lv, row.leader_mon_enhance_lv, 1, 1, 1,
                         1);
    leader->setScale(0.75f);
    leader->setPosition(90.0f, half);
    box->addChild(leader);
  }
  addLabel(box, "Lv." + std::to_string(row.lv), 14.0f, {120.0f, 43.0f}, {0.0f, 0.5f},
           ArenaScreen::kLevelColor);
  addLabel(box, row.nickname, 14.0f, {120.0f, 15.0f}, {0.0f, 0.5f});
  addLabel(box, std::to_string(row.rating), 14.0f, {250.0f, 43.0f}, {1.0f, 0.5f},
           GuildScreen::kCaptionColor);
  const std::string badge = ArenaScreen::rankIcon(row.rank_id);
  // An empty icon name means there is no badge to draw, and the row is shown without one.
  if (!badge.empty()) {
    engine::Sprite* icon = engine::Sprite::create(badge);
    icon->setPosition(280.0f, half);
    box->addChild(icon);
  }
  return box;
}

bool Basecamp_ArenaRanking::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_window.scrollList, touch);
  // Accepting every touch is what brings the later moved and ended calls to this layer.
  return true;
}

void Basecamp_ArenaRanking::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

void Basecamp_ArenaRanking::onTouchEnded(engine::Touch* touch) {
  const bool tapped = m_listTouch.ended(touch);
  const engine::Vec2 world = touch->getLocation();
  // closeAt stands first so that it runs for every touch; with the tap test in front, a touch that
  // is no tap could not close the window.
  if (GuildScreen::closeAt(this, m_window, world) || !tapped) return;
  engine::Node* row = GuildScreen::childAt(m_window.scrollList->getContentLayer(), world);
  const auto* record = row ? static_cast<const ArenaRank*>(row->getUserData()) : nullptr;
  // The square spans x 66 to 116 and y 2 to 52 in the row's own coordinates. A tap at (90, 27)
  // hits the leader, while one at (120, 27), where the texts begin, does nothing.
  const engine::Rect leader(kLeaderX, kLeaderY, kLeaderSide, kLeaderSide);
  if (!record || !leader.containsPoint(row->convertToNodeSpace(world))) return;
  SoundManager::getInstance()->playSound(ArenaScreen::kButtonSound);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary is a shared instance, so it leaves its former parent before it is filled. It is
  // shown only if monSettingID reports success.
  summary->removeFromParent();
  if (summary->monSettingID(record->leader_mon_id, record->leader_mon_lv, 0, 1, 1, 1, 1)) {
    summary->activity(false, true, kSummaryZOrder);
  }
}

void Basecamp_ArenaRanking::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_ArenaRanking::moveOutEnd() { ArenaScreen::returnToArena(this); }

void Basecamp_ArenaRanking::onExit() {
  unscheduleUpdate();
  CommonTwoFrameLayer::onExit();
}
