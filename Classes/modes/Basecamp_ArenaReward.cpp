/*
 * Lists the arena's reward tiers from the data sheet, one row each, beside a countdown and the
 * player's record. init builds everything once, and only the countdown changes afterwards, through
 * the scheduled update. The rows carry no records, since a touch can only scroll the list or close
 * the window.
 */
#include "modes/Basecamp_ArenaReward.h"

#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaScreen.h"

Basecamp_ArenaReward* Basecamp_ArenaReward::create() {
  return engine::createAndInit<Basecamp_ArenaReward>();
}

bool Basecamp_ArenaReward::init() {
  if (!ArenaScreen::initWindow(this, m_window)) return false;
  m_timeLabel = ArenaScreen::addTimePanel(m_window.infoLayer, m_designSize);
  ArenaScreen::addRankRecordBox(m_window.infoLayer, m_designSize, m_pGameData->arenaRank.ownRow);
  drawReward();
  update(0.0f);
  scheduleUpdate();
  return true;
}

void Basecamp_ArenaReward::update(float /*dt*/) {
  // The countdown is formatted by countdownInHours here, unlike the opponent and ranking screens,
  // which use countdownWithDays.
  ArenaScreen::showCountdown(m_timeLabel,
                             ArenaScreen::countdownInHours(ArenaScreen::secondsLeft()));
}

void Basecamp_ArenaReward::drawReward() {
  m_window.scrollList->getContentLayer()->removeAllChildren();
  std::vector<engine::Node*> rows;
  for (auto& tier : DataSheet::getInstance()->m_arenaRewardDataMap)
    rows.push_back(getRewardBox(static_cast<int>(rows.size()) + 1, &tier.second));
  GuildScreen::placeRows(m_window.scrollList, rows, kRowHeight);
  ArenaScreen::addOwnRankLine(m_window.listPanel, m_pGameData->arenaRank.ownRow);
}

engine::Node* Basecamp_ArenaReward::getRewardBox(int place, ArenaRewardData* tierRecord) {
  const ArenaRewardData& tier = *tierRecord;
  engine::Sprite* box = engine::Sprite::create("arena_ranking_panel.png");
  const float half = box->getContentSize().height / 2.0f;
  ArenaScreen::addPlaceNumber(box, place, {32.0f, half});
  engine::Sprite* badge = engine::Sprite::create(tier.rank_icon + ".png");
  badge->setPosition(78.0f, half);
  box->addChild(badge);
  ArenaScreen::addTierTitle(box, tier.rank_name, tier.reward_desc, 110.0f);

  for (int j = 0; j < kRewardCount; ++j) {
    engine::Sprite* back = engine::Sprite::create("arena_reward_box.png");
    back->setPosition(236.0f + 50.0f * j, 30.0f);
    box->addChild(back);
  }
  // Rewards of a value fill the boxes in order; an empty first one leaves its box free.
  int filled = 0;
  for (int r = 0; r < kRewardCount; ++r) {
    if (tier.rewardValue[r] <= 0) continue;
    // The position depends on the rewards drawn, not on r. With values 0 and then 50, the second
    // reward lands at 236.5 in the first box, and the box at 286 stays empty.
    const float x = 236.5f + 50.0f * filled++;
    if (engine::Node* picture =
            ArenaScreen::rewardPicture(tier.rewardType[r], tier.rewardItem[r])) {
      picture->setPosition(x, 36.0f);
      box->addChild(picture, 1);
    }
    // Stands outside the picture check, so a reward without a picture still shows its amount and
    // takes up a box.
    ArenaScreen::addRewardAmount(box, tier.rewardValue[r], x, 2);
  }
  return box;
}

bool Basecamp_ArenaReward::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_window.scrollList, touch);
  return true;
}

void Basecamp_ArenaReward::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

void Basecamp_ArenaReward::onTouchEnded(engine::Touch* touch) {
  // The result is not needed because rows have no tap action, but the call still has to close the
  // tracking begun in onTouchBegan.
  m_listTouch.ended(touch);
  GuildScreen::closeAt(this, m_window, touch->getLocation());
}

void Basecamp_ArenaReward::moveOutEnd() { ArenaScreen::returnToArena(this); }

void Basecamp_ArenaReward::onExit() {
  // Stops the per-frame countdown before the base class takes the layer off the stage.
  unscheduleUpdate();
  CommonTwoFrameLayer::onExit();
}
