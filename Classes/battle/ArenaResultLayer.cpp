/*
 * Plays the end of an arena or guild match as one timed action sequence on the layer. The points
 * step reads the final points and the change from GameData, derives the old points and builds the
 * box. The marker step then needs that box and its label, and starts the per-frame update that
 * counts the shown number to its target.
 */
#include "battle/ArenaResultLayer.h"

#include <cmath>
#include <cstdlib>

#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "framework/LanguageFont.h"

namespace {

constexpr int kArenaCaption = 83;
constexpr int kGuildCaption = 275;
constexpr float kStep = 1.0f;
constexpr float kMarkerRise = 50.0f;

// A member of a reply record kept as received; 0 when it is not a number.
int intMember(const Json::Value& record, const char* key) {
  // JsonCpp allows a lookup by key only on an object or a null value, so other kinds are turned
  // away first. A missing key yields a null value, which is not an int and so gives 0.
  if (!record.isObject()) return 0;
  const Json::Value& value = record[key];
  return value.isInt() ? value.asInt() : 0;
}

}  // namespace

ArenaResultLayer* ArenaResultLayer::create(int type) {
  auto* layer = new ArenaResultLayer();
  return engine::autoreleasedOrNull(layer, layer->initWithType(type));
}

void ArenaResultLayer::drawFrame() {
  addOutcomeAnimation();
  if (type_ == kArenaWin || type_ == kGuildWin) {
    setWinFrame();
  } else {
    setLoseFrame();
  }
}

// The outcome only changes the skin of the outcome animation.
void ArenaResultLayer::setWinFrame() {
  const bool won = type_ == kArenaWin || type_ == kGuildWin;
  // Counted from the start, the battle text comes at 0.2 s, the outcome at 1.2, the points box at
  // 2.2, the marker and the counting at 3.2, and the end at 4.2. The count takes one second, so it
  // fills the last gap; shortening that delay would cut it off.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f),
      engine::CallFunc::create([this] { resultTextAni("battle"); }),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create([this, won] { resultTextAni2(won); }),
      engine::DelayTime::create(kStep), engine::CallFunc::create([this] { arenaPointAni(); }),
      engine::DelayTime::create(kStep), engine::CallFunc::create([this] { arenaPointAni2(); }),
      engine::DelayTime::create(kStep), engine::CallFunc::create([this] { aniEnd(); })));
}

void ArenaResultLayer::arenaPointAni() {
  const GameData& data = *GameData::sharedDirector();
  if (isGuildMatch()) {
    target_ = intMember(data.guildMatchPoint, "match_point");
    earned_ = intMember(data.guildMatchPoint, "earn_match_point");
  } else {
    target_ = data.arenaResult.rating;
    earned_ = data.arenaResult.earn_rating;
  }
  // The data holds the points after the match, so the old ones are found by subtraction: 1520 with
  // 20 earned starts at 1500, and 1485 with -15 earned also starts at 1500.
  shown_ = static_cast<float>(target_ - earned_);

  const engine::Size size = engine::Director::getInstance()->getWinSize();
  pointBox_ = engine::Sprite::create("arena_point_box.png");
  pointBox_->setPosition(size.width * 0.5f, 90.0f);
  content_->addChild(pointBox_);
  const engine::Size box = pointBox_->getContentSize();
  engine::Label* caption =
      engine::Label::createWithTTF(TextManager::sharedDirector()->getText(
                                       TextKind_UI, isGuildMatch() ? kGuildCaption : kArenaCaption),
                                   currentLanguageFont(), 18.0f);
  caption->setPosition(caption->getContentSize().width * 0.5f + 20.0f, box.height * 0.5f);
  pointBox_->addChild(caption);
  pointLabel_ = engine::LabelAtlas::create(std::to_string(getShownPoints()), "arena_number.png",
                                           26.0f, 36.0f, '0');
  pointLabel_->setAnchorPoint({0.5f, 0.5f});
  pointLabel_->setScale(0.9f);
  pointLabel_->setPosition(box.width - (pointLabel_->getContentSize().width * 0.5f + 20.0f),
                           box.height * 0.5f);
  pointBox_->addChild(pointLabel_);
  // Runs after both the caption and the number are added, since it fades in only the children
  // present now. The box itself is not faded.
  for (engine::Node* child : pointBox_->getChildren()) {
    child->setOpacity(0);
    child->runAction(engine::FadeTo::create(kStep, 255));
  }
}

void ArenaResultLayer::arenaPointAni2() {
  // With nothing earned, no marker is made and no update is scheduled, so the label keeps the
  // final number it was built with.
  if (earned_ == 0 || !pointLabel_) return;
  earnedMarker_ = engine::Layer::create();
  engine::Sprite* sign =
      engine::Sprite::create(earned_ > 0 ? "lvupst_plus.png" : "lvupst_minus.png");
  sign->setAnchorPoint({0.0f, 0.5f});
  earnedMarker_->addChild(sign);
  // The sign has its own picture, and the digit strip starts at '0', so it has no cell for a
  // minus; hence the absolute value.
  engine::LabelAtlas* amount = engine::LabelAtlas::create(std::to_string(std::abs(earned_)),
                                                          "lvupst_num.png", 12.0f, 12.0f, '0');
  amount->setAnchorPoint({0.0f, 0.5f});
  amount->setPosition(sign->getContentSize().width, 0.0f);
  earnedMarker_->addChild(amount);
  earnedMarker_->setPosition(pointLabel_->getPosition());
  pointBox_->addChild(earnedMarker_, 1);
  // The layer drifts up for a gain and down for a loss, while its two parts fade in and out on
  // actions of their own.
  earnedMarker_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1f),
      engine::MoveBy::create(kStep, {0.0f, earned_ > 0 ? kMarkerRise : -kMarkerRise})));
  for (engine::Node* part :
       {static_cast<engine::Node*>(sign), static_cast<engine::Node*>(amount)}) {
    part->runAction(engine::Sequence::create(engine::FadeIn::create(kStep * 0.5f),
                                             engine::FadeOut::create(kStep * 0.5f)));
  }
  scheduleUpdate();
}

// Rounds to the nearest whole number, also below zero, where a plain cast would cut towards zero:
// 1499.6 shows as 1500, not 1499.
int ArenaResultLayer::getShownPoints() const { return static_cast<int>(std::floor(shown_ + 0.5f)); }

void ArenaResultLayer::update(float dt) {
  // Adds the whole change over one second whatever the frame rate: 20 points at a dt of 0.05 move
  // the number by 1.
  shown_ += static_cast<float>(earned_) * dt;
  // The direction of the change decides which side of the target counts as passed. The number then
  // snaps to the exact target, so overshoot from a long frame never stays on screen.
  if ((earned_ > 0 && shown_ >= target_) || (earned_ < 0 && shown_ <= target_) || earned_ == 0) {
    shown_ = static_cast<float>(target_);
    unscheduleUpdate();
  }
  if (pointLabel_) pointLabel_->setString(std::to_string(getShownPoints()));
}
