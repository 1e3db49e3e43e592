/*
 * Draws the daily attendance rewards as a grid and stamps the days attended. drawFrame lays out
 * the title, lines and frames, then calls drawSlot for each day in order, which fills m_slots and,
 * for today, leaves a hidden stamp in m_todaysStamp. If there is one, callDailyMark is scheduled
 * to reveal it with its landing animation after a delay. The slots hang on the board, and getStamp
 * finds a stamp through its slot.
 */
#include "world/AttendRewardPopup.h"

#include <string>

#include "basecamp/MonsterBox.h"
#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "world/RewardIcon.h"

namespace {

constexpr int kTextAttendNote = 85;
constexpr int kNoteColour = 14;
constexpr int kDayColour = 9;
// Links drawSlot, which sets it, with getStamp, which looks the stamp up by it.
constexpr int kStampTag = 10;
constexpr float kCellWidth = 80.0f;
constexpr float kCellHeight = 56.0f;
// Six cells of 80 across; the height is four rows of 56 plus 2.
constexpr float kGridWidth = 480.0f;
constexpr float kGridHeight = 226.0f;
constexpr float kTwinkleTurnSeconds = 0.2f;

// Stretches the line picture along its own length and, for an upright line, turns it afterwards,
// so length means the same both ways. A picture 10 wide asked for 478 is scaled by 47.8. The check
// on width avoids a division by zero.
engine::Sprite* gridLine(float x, float y, float length, bool upright) {
  engine::Sprite* line = engine::Sprite::create("attend_line_02.png");
  line->setPosition(x, y);
  const float width = line->getContentSize().width;
  if (width > 0) line->setScaleX(length / width);
  if (upright) line->setRotation(90.0f);
  return line;
}

}  // namespace

AttendRewardPopup* AttendRewardPopup::create() {
  return engine::createAndInit<AttendRewardPopup>();
}

void AttendRewardPopup::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  const float w = board.width;
  const float h = board.height;
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_attend.png"));
  title->setPosition(w / 2.0f, 300.0f);
  title->setScale(0.8f);
  m_board->addChild(title);
  // The content size ignores the scale, so the 0.8 is applied by hand. A title picture 200 wide
  // has a drawn half of 80, which puts the lights 120 to either side of the centre.
  const float titleHalf = title->getContentSize().width * 0.8f / 2.0f;
  for (float side : {-1.0f, 1.0f}) {
    engine::Sprite* light = engine::Sprite::create("attend_light_line.png");
    light->setPosition(w / 2.0f + side * (titleHalf + 40.0f), 300.0f);
    m_board->addChild(light);
  }

  engine::Label* note = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_UI, kTextAttendNote), currentLanguageFont(),
      12.0f);
  note->setAnchorPoint({0.5f, 0.5f});
  note->setColor(kPalette[kNoteColour]);
  note->setPosition(w / 2.0f, 20.0f);
  m_board->addChild(note);

  // The inner lines stand one cell apart, 56 between the rows and 80 between the columns.
  for (float y : {204.0f, 148.0f, 92.0f}) m_board->addChild(gridLine(w / 2.0f, y, 478.0f, false));
  for (float x : {115.0f, 195.0f, 275.0f, 355.0f, 435.0f}) {
    m_board->addChild(gridLine(x, h / 2.0f - 15.0f, 224.0f, true));
  }
  engine::Node* frame = GameUtil::makeRectByThreePiece("attend_line_01", kGridWidth, kGridHeight);
  frame->setPosition(w / 2.0f, h / 2.0f - 15.0f);
  m_board->addChild(frame, 1);
  engine::Node* column =
      GameUtil::makeRectByThreePiece("attend_light_line_box", kCellWidth, kGridHeight);
  // The last upright line is at 435, so a cell of 80 centred on 475 covers the column to its
  // right.
  column->setPosition(475.0f, h / 2.0f - 15.0f);
  m_board->addChild(column, 1);

  const int days = static_cast<int>(m_pGameData->dailyRewards.size());
  // Stops at whichever is smaller, the rewards available or the slots the grid can draw.
  for (int i = 0; i < days && i < kDrawnDays; ++i) drawSlot(i);
  // Set only when today is among the drawn days, so otherwise nothing is scheduled.
  if (m_todaysStamp) {
    scheduleOnce([this](float dt) { callDailyMark(dt); }, kLandingDelaySeconds, "dailyMark");
  }
}

void AttendRewardPopup::drawSlot(int index) {
  if (index < 0 || index >= static_cast<int>(m_pGameData->dailyRewards.size())) return;
  const DtDailyReward& reward = m_pGameData->dailyRewards[static_cast<size_t>(index)];
  const int day = index + 1;
  const int today = m_pGameData->dailyRewardDay;
  engine::Node* slot = engine::Node::create();
  // Columns run to the right and rows downwards. With six days to a row, index 8 lands two cells
  // right and one row below the origin, 160 across and 56 down.
  slot->setPosition(m_gridOrigin.x + static_cast<float>(index % kDaysPerRow) * kCellWidth,
                    m_gridOrigin.y - static_cast<float>(index / kDaysPerRow) * kCellHeight);
  m_board->addChild(slot);
  // Drawing in order from index 0 makes a slot's place in m_slots equal its day index, which
  // getStamp relies on.
  m_slots.push_back(slot);

  engine::Node* background = GameUtil::makeFrame("attend_gradation_01", 72.0f, false);
  background->setPosition(0.0f, 10.0f);
  slot->addChild(background);
  // Half a cell to the left lies the border with the neighbour. The first row and the first column
  // have no inner crossing at that corner, so they get no connector.
  if (index >= kDaysPerRow && index % kDaysPerRow != 0) {
    engine::Sprite* connector = engine::Sprite::create("attend_line_03.png");
    connector->setPosition(-40.0f, 30.0f);
    slot->addChild(connector);
  }

  // The last day of each row gets the special badge and the turning twinkle behind it.
  const bool sixth = day % kDaysPerRow == 0;
  engine::Sprite* badge =
      engine::Sprite::create(sixth ? "attend_day_box_02.png" : "attend_day_box_01.png");
  badge->setPosition(-22.0f, 22.0f);
  slot->addChild(badge, 1);
  if (sixth) {
    engine::Sprite* twinkle = engine::Sprite::create("attend_twinkle.png");
    twinkle->setPosition(0.0f, 4.0f);
    // 30 degrees every 0.2 seconds makes a full turn in 2.4 seconds.
    twinkle->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kTwinkleTurnSeconds, 30.0f)));
    badge->addChild(twinkle, -1);
  }
  engine::Label* number =
      engine::Label::createWithTTF(std::to_string(day), currentLanguageFont(), 10.0f);
  number->setAnchorPoint({0.5f, 0.5f});
  number->setColor(kPalette[kDayColour]);
  number->setPosition(-2.0f, 0.0f);
  badge->addChild(number);

  // The number picture holds glyphs of 9 by 21 starting at '+', so the digit 0 is the sixth glyph.
  engine::LabelAtlas* amount = engine::LabelAtlas::create(std::to_string(reward.reward_value),
                                                          "numberset_a.png", 9.0f, 21.0f, '+');
  amount->setAnchorPoint({0.5f, 0.0f});
  amount->setScale(0.7f);
  amount->setPosition(0.0f, -27.0f);
  slot->addChild(amount, 1);

  if (engine::Node* picture = rewardPicture(reward.reward_type, reward.reward_item)) {
    picture->setPosition(0.0f, 4.0f);
    slot->addChild(picture);
  }

  // A day attended number of 0 stamps every drawn day.
  if (today != 0 && index >= today) return;
  // Reached for attended days only: with today at 5, indexes 0 to 4 get a stamp and index 5 has
  // already returned.
  engine::SkeletonAnimation* stamp =
      engine::SkeletonAnimation::createWithFile("exchangedaily.json", "exchangedaily.atlas", 0.5f);
  stamp->setSkin(GameUtil::getFileName2MultiLanguage("dailytxt"));
  stamp->setTag(kStampTag);
  slot->addChild(stamp, 1);
  if (today != 0 && day == today) {
    // Kept hidden until callDailyMark plays the landing; earlier days show the still pose at once.
    stamp->setVisible(false);
    m_todaysStamp = stamp;
  } else {
    stamp->setAnimation(0, "daily_stop", false);
  }
}

// Gems and monsters get their own look here, and other types go to the shared RewardIcon. The
// result can be null, for example when a monster has no card, so drawSlot checks it.
engine::Node* AttendRewardPopup::rewardPicture(int type, int item) const {
  engine::Node* picture = nullptr;
  switch (type) {
    case RewardIcon::Type_Gem:
      picture = engine::Sprite::create("arena_bonus_icon_jewel.png");
      picture->setScale(1.2f);
      return picture;
    case RewardIcon::Type_Monster:
      if (MonsterBox* card = RewardIcon::monsterCard(item)) {
        card->setShowEnchant(false);
        const float height = card->getContentSize().height;
        // Only shrinks: a card twice the allowed height is scaled by 0.5, and a lower one keeps
        // its size.
        if (height > kMonsterHeight) card->setScale(kMonsterHeight / height);
        picture = card;
      }
      return picture;
    default:
      return RewardIcon::create(type, item, RewardScales{1.2f, 1.0f, 0.8f, 0.38f});
  }
}

void AttendRewardPopup::callDailyMark(float /*dt*/) {
  // Lets the call pass harmlessly when today has no stamp in the grid.
  if (!m_todaysStamp) return;
  m_todaysStamp->setVisible(true);
  m_todaysStamp->setAnimation(0, "daily", false);
}

// Null for an index without a slot and for a day not stamped yet. Today's stamp is returned even
// while it is still hidden.
engine::SkeletonAnimation* AttendRewardPopup::getStamp(int index) const {
  if (index < 0 || index >= static_cast<int>(m_slots.size())) return nullptr;
  return dynamic_cast<engine::SkeletonAnimation*>(
      m_slots[static_cast<size_t>(index)]->getChildByTag(kStampTag));
}

// Claims each touch, and the two empty handlers below then do nothing with it.
bool AttendRewardPopup::onTouchBegan(engine::Touch* /*touch*/) { return true; }
void AttendRewardPopup::onTouchMoved(engine::Touch* /*touch*/) {}
void AttendRewardPopup::onTouchEnded(engine::Touch* /*touch*/) {}
