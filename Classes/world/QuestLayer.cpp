/*
 * Builds the quest board and keeps it in step with the player's quest list while it is open.
 * drawFrame notes the opening time, makes a row for each quest that getQuestBox accepts and starts
 * the frame updates. m_rows holds the order on screen and m_countdowns points at some of the same
 * nodes, so a row that goes has to leave both lists as well as the scene. update removes rows
 * whose time ran out, updateQuestList removes rows whose quest is gone, and layOut then closes the
 * gaps. A touch goes to the scroll view first and opens a detail box only when that did not take
 * it.
 */
#include "world/QuestLayer.h"

#include <cstdio>
#include <string>

#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/QuestData.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/ScrollLayer.h"
#include "world/QuestDetailBox.h"
#include "world/QuestLook.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTimeColour = 14;
constexpr float kFadeSeconds = 0.2f;
constexpr float kRowX = 3.0f;
constexpr float kContentWidth = 490.0f;
const RewardScales kRowScales{1.0f, 0.6f, 0.6f, 0.38f};
const engine::Vec2 kListAt(18.0f, 25.0f);
const engine::Vec2 kDoneMarkerAt(40.0f, 60.0f);

// Whole seconds, the unit of remain_sec, so that update can add and subtract the two directly.
long long wallSeconds() {
  return static_cast<long long>(engine::Clock::getInstance()->nowSeconds());
}

// The marker loops under kMarkerTag, which lets showDoneMarker find it later and switch its
// animation instead of stacking a second one on the row.
engine::SkeletonAnimation* marker(const char* animation, const engine::Vec2& at) {
  engine::SkeletonAnimation* mark =
      engine::SkeletonAnimation::createWithFile("newClearQuest.json", "newClearQuest.atlas", 0.5f);
  mark->setScale(1.2f);
  mark->setAnimation(0, animation, true);
  mark->setPosition(at);
  mark->setTag(QuestLayer::kMarkerTag);
  return mark;
}

}  // namespace

QuestLayer* QuestLayer::create() { return engine::createAndInit<QuestLayer>(); }

bool QuestLayer::init() {
  if (!CommonFrame2Layer::init()) return false;
  GameUtil::trackRetention("OpenQuest");
  return true;
}

void QuestLayer::drawFrame() {
  // Taken together with the remain_sec values that the rows copy below: each countdown is measured
  // from this moment.
  m_openedAt = wallSeconds();
  const engine::Size board = m_board->getContentSize();
  for (float y : {282.0f, 23.0f}) {
    engine::Sprite* line = engine::Sprite::create("quest_line.png");
    line->setPosition(270.0f, y);
    m_board->addChild(line);
  }
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_quest.png"));
  title->setPosition(board.width / 2.0f, 300.0f);
  title->setScale(0.8f);
  m_board->addChild(title);

  m_scroll = ScrollLayer::scrollViewWithRect(
      engine::Rect(kListAt.x, kListAt.y, kListWidth, kListHeight), ScrollLayer::kVertical);
  m_scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_board->addChild(m_scroll);

  // Quests that getQuestBox turns down get no row, so m_rows never holds a null and the other
  // methods can use its nodes unchecked.
  for (const auto& [id, quest] : m_pGameData->questInfo.questList) {
    engine::Node* row = getQuestBox(&quest);
    if (!row) continue;
    m_scroll->getContentLayer()->addChild(row);
    m_rows.push_back(row);
  }
  // Rows are placed only once all of them exist, because the height of the first depends on how
  // many follow.
  layOut();
  scheduleUpdate();
}

engine::Node* QuestLayer::getQuestBox(const QuestDetailInfo* mine) {
  if (!mine || (mine->progress != 1 && mine->progress != 2)) return nullptr;
  const QuestData* quest = findTableRow(m_pDataSheet->m_questDataMap, mine->quest_id);
  if (!quest) return nullptr;

  engine::Sprite* row = engine::Sprite::create("quest_panel_off.png");
  row->setAnchorPoint({0.0f, 0.0f});
  // The tag carries the quest id: updateQuestList looks the quest up by it, and onTouchEnded hands
  // it to the detail box.
  row->setTag(quest->quest_id);
  engine::Sprite* highlight = engine::Sprite::create("quest_panel_on.png");
  highlight->setAnchorPoint({0.0f, 0.0f});
  highlight->setVisible(false);
  highlight->setTag(kHighlightTag);
  row->addChild(highlight);

  engine::Sprite* npc = engine::Sprite::create(QuestLook::npcPicture(quest->quest_npc));
  npc->setPosition(42.0f, 42.0f);
  row->addChild(npc);

  // Story quests show a question mark and no clock. The others get a marker, when one applies, and
  // a countdown entry.
  if (QuestLook::isStory(*quest)) {
    engine::Sprite* mark = engine::Sprite::create(mine->progress == 2 ? "question_mark_on.png"
                                                                      : "question_mark_off.png");
    mark->setPosition(72.0f, 60.0f);
    mark->setScale(0.5f);
    row->addChild(mark);
  } else {
    // Asked through isDone and not by progress, since the daily book quest is done by its stored
    // watched flag. A quest that is not done shows "new" only while dailyRewardYn is 1.
    if (QuestLook::isDone(*mine)) {
      row->addChild(marker("comp", kDoneMarkerAt));
    } else if (m_pGameData->dailyRewardYn == 1) {
      row->addChild(marker("new", engine::Vec2(20.0f, 60.0f)));
    }
    engine::Sprite* timeBox = engine::Sprite::create("shop_jewelry_number.png");
    timeBox->setPosition(48.0f, 14.0f);
    row->addChild(timeBox);
    engine::Label* time =
        engine::Label::createWithTTF(clockText(mine->remain_sec), currentLanguageFont(), 12.0f);
    time->setAnchorPoint({0.5f, 0.5f});
    time->setColor(kPalette[kTimeColour]);
    time->setPosition(48.0f, 14.0f);
    time->setTag(kTimeTag);
    row->addChild(time);
    // The seconds stay as they were at opening. update works out the time left from them and the
    // clock instead of counting them down, so uneven frames add no error.
    m_countdowns.push_back({row, mine->remain_sec});
  }

  const engine::Color3B white(255, 255, 255);
  LabelTTFScroll* name = LabelTTFScroll::create(quest->getQuestName(), currentLanguageFont(), 12.0f,
                                                200.0f, QuestLook::nameColour(*quest), white, 0.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(100.0f, 57.0f);
  row->addChild(name);

  engine::Label* goal = engine::Label::createWithTTF(
      QuestLook::goalText(*quest, " - "), currentLanguageFont(), 12.0f, engine::Size(232.0f, 30.0f),
      engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  goal->setAnchorPoint({0.5f, 0.5f});
  goal->setPosition(215.0f, 28.0f);
  row->addChild(goal);

  const float rewardX[2] = {379.0f, 444.0f};
  // The result is not needed here: a reward without a picture just leaves its column empty.
  for (int n = 0; n < 2; ++n) {
    QuestLook::addReward(row, *quest, n, rewardX[n], 40.0f, 37.0f, 20.0f, kRowScales);
  }
  return row;
}

std::string QuestLayer::clockText(int seconds) {
  // Negative time shows as 00:00:00. 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60
  // = 5, so 01:02:05. Hours do not wrap at a day: 90000 seconds read 25:00:00.
  const int left = seconds > 0 ? seconds : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
  return text;
}

// y grows upwards, so the first row gets the highest place. Four rows make 4 * 88 + 2 = 354 and
// sit at 266, 178, 90 and 2. Two rows make only 178, which is raised to 255 so that they hang from
// the top of the view, at 167 and 79.
void QuestLayer::layOut() {
  const float rows = static_cast<float>(m_rows.size());
  float height = rows * kRowHeight + 2.0f;
  if (height < kListHeight) height = kListHeight;
  for (size_t n = 0; n < m_rows.size(); ++n) {
    m_rows[n]->setPosition(kRowX, height - static_cast<float>(n + 1) * kRowHeight);
  }
  m_scroll->setContentLayerSizeWithoutMove(engine::Size(kContentWidth, height), 0);
}

void QuestLayer::update(float /*dt*/) {
  const long long now = wallSeconds();
  bool collected = false;
  for (auto countdown = m_countdowns.begin(); countdown != m_countdowns.end();) {
    // With 90 seconds at opening time 1000, the clock at 1030 gives 90 + (1000 - 1030) = 60.
    const long long left = countdown->seconds + (m_openedAt - now);
    auto* label = dynamic_cast<engine::Label*>(countdown->row->getChildByTag(kTimeTag));
    if (label) label->setString(clockText(left < 1 ? 0 : static_cast<int>(left)));
    if (left < 1) {
      // The row leaves m_rows before it leaves the scene, because m_rows keeps bare pointers and
      // the node may be freed once its parent lets go of it.
      for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
        if (*row == countdown->row) {
          m_rows.erase(row);
          break;
        }
      }
      countdown->row->removeFromParent();
      countdown = m_countdowns.erase(countdown);
      collected = true;
    } else {
      ++countdown;
    }
  }
  // Called after the loop, since updateQuestList erases from m_countdowns itself and would
  // invalidate the iterator. One call also covers several rows that ran out in the same frame.
  if (collected) updateQuestList();
}

void QuestLayer::updateQuestList() {
  const auto& mine = m_pGameData->questInfo.questList;
  for (auto row = m_rows.begin(); row != m_rows.end();) {
    const int questId = (*row)->getTag();
    const auto quest = mine.find(questId);
    if (quest == mine.end()) {
      // Clears the stored monster and watched flag with the quest, so that the next book quest
      // does not start out as watched.
      if (questId == QuestLook::kDailyBookQuest) QuestLook::forgetDailyBookMonster();
      // The countdown points at this row, so it has to go first, or the next update would use a
      // removed node. A row has at most one entry, hence the break.
      for (auto countdown = m_countdowns.begin(); countdown != m_countdowns.end(); ++countdown) {
        if (countdown->row == *row) {
          m_countdowns.erase(countdown);
          break;
        }
      }
      (*row)->removeFromParent();
      row = m_rows.erase(row);
      continue;
    }
    const QuestData* table = findTableRow(m_pDataSheet->m_questDataMap, questId);
    if (table && !QuestLook::isStory(*table) && quest->second.progress == 2) showDoneMarker(*row);
    ++row;
  }
  layOut();
}

// A row that showed "new" keeps its marker node, which changes animation and moves from x 20 to x
// 40. A row without a marker gets a fresh one.
void QuestLayer::showDoneMarker(engine::Node* row) {
  auto* mark = dynamic_cast<engine::SkeletonAnimation*>(row->getChildByTag(kMarkerTag));
  if (!mark) {
    row->addChild(marker("comp", kDoneMarkerAt));
    return;
  }
  mark->setAnimation(0, "comp", true);
  mark->setPosition(kDoneMarkerAt);
}

// Reads the scroll offset before the refresh and puts it back afterwards, so that laying out the
// rows does not move the list under the player.
void QuestLayer::reActivity() {
  const engine::Vec2 offset = m_scroll->getContentLayerPosition();
  updateQuestList();
  m_scroll->setContenctLayerPosition(offset);
}

bool QuestLayer::onTouchBegan(engine::Touch* touch) {
  m_scroll->touchBegan(touch->getLocation());
  return true;
}

void QuestLayer::onTouchMoved(engine::Touch* touch) {
  m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void QuestLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (m_scroll->touchEnded(point, touch->getPreviousLocation())) return;
  const engine::Rect view = m_scroll->getScissorRect();
  // Rows scrolled out of sight still have a place in the scene, so a point outside the visible
  // window is turned away before the rows are tested.
  if (!view.containsPoint(point)) return;
  for (engine::Node* row : m_rows) {
    const engine::Vec2 local = row->convertToNodeSpace(point);
    const engine::Size size = row->getContentSize();
    // The point is in the row's own space, with the origin at its lower left corner; points
    // exactly on an edge count as inside.
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
    QuestDetailBox* box = QuestDetailBox::create(row->getTag(), row);
    if (!box) return;
    if (engine::Node* highlight = row->getChildByTag(kHighlightTag)) {
      // FadeIn changes only the opacity, so the hidden highlight is made visible first and starts
      // from 0.
      highlight->setVisible(true);
      highlight->setOpacity(0);
      highlight->runAction(engine::FadeIn::create(kFadeSeconds));
    }
    row->runAction(engine::FadeOut::create(kFadeSeconds));
    SoundManager::getInstance()->playSound(kButtonSound);
    // One step above this layer, so that the box is drawn over the list.
    box->activity(getLocalZOrder() + 1);
    return;
  }
}

void QuestLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
