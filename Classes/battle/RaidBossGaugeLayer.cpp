/*
 * Follows a boss's HP on a bar frame by frame and turns the loss into a damage figure at the end.
 * setBoss has to come first, because it stores the starting HP and schedules update, which
 * compares the HP with lastHp_ and calls attackedSfx on a drop; shakeStep then plays the shake out
 * over the next frames. releaseBoss keeps the last HP, so resultSfx2 can work without the fighter.
 * The start HP and the raid maximum for that figure come from GameData.
 */
#include "battle/RaidBossGaugeLayer.h"

#include <cstdio>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleRandom.h"
#include "core/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelAtlas.h"

namespace {

constexpr int kFlashStartOpacity = 100;
constexpr float kFlashStep = 0.125f;
constexpr float kDropSeconds = 0.3f;
constexpr float kRowRaise = 30.0f;
const engine::Vec2 kBarCorner{2.5f, 11.6f};
const engine::Vec2 kPortraitAt{280.0f, 4.0f};

engine::ProgressTimer* rightFixedBar(const std::string& picture, float percent) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setAnchorPoint({0.0f, 0.0f});
  bar->setPosition(kBarCorner);
  // Midpoint x 1 with a change rate along x only pins the right end, so a falling percentage moves
  // the left end.
  bar->setMidpoint({1.0f, 0.0f});
  bar->setBarChangeRate({1.0f, 0.0f});
  bar->setPercentage(percent);
  return bar;
}

// Appends a piece to the row, anchored at its left middle after the previous one.
void appendToRow(engine::Layer* row, engine::Node* piece, float& x) {
  piece->setAnchorPoint({0.0f, 0.5f});
  piece->setPosition(x, 0.0f);
  row->addChild(piece);
  // The scaled width keeps x at the right end of the row, so after the last piece it is the whole
  // row's width.
  x += piece->getContentSize().width * piece->getScaleX();
}

}  // namespace

RaidBossGaugeLayer* RaidBossGaugeLayer::create() {
  auto* gauge = new RaidBossGaugeLayer();
  return engine::autoreleasedOrNull(gauge, gauge->init());
}

bool RaidBossGaugeLayer::init() {
  if (!engine::Layer::init()) return false;
  flash_ = engine::Sprite::create("raidboss_gauge_effect.png");
  flash_->setAnchorPoint({0.0f, 0.0f});
  flash_->setOpacity(kFlashStartOpacity);
  addChild(flash_);
  back_ = engine::Sprite::create("raidboss_gauge_back.png");
  back_->setAnchorPoint({0.0f, 0.0f});
  back_->setPosition(0.0f, 0.0f);
  addChild(back_);
  setContentSize(back_->getContentSize());
  sourceBar_ = rightFixedBar("raidboss_gauge_hp_source.png", 50.0f);
  sourceBar_->setVisible(false);
  back_->addChild(sourceBar_);
  hpBar_ = rightFixedBar("raidboss_gauge_hp.png", 10.0f);
  back_->addChild(hpBar_);
  portrait_ = engine::Sprite::create("raidboss_gauge_boss.png");
  portrait_->setPosition(kPortraitAt);
  back_->addChild(portrait_);
  return true;
}

bool RaidBossGaugeLayer::setBoss(const Actor* boss) {
  if (!boss) return false;
  boss_ = boss;
  GameData::sharedDirector()->raidBossStartHp = boss->getHp();
  // Set together with the boss, so update does not take the difference from an earlier value for a
  // hit.
  lastHp_ = boss->getHp();
  const int percent = hpPercent();
  // Both bars start level, but update moves only hpBar_; the source bar keeps the starting HP, and
  // the gap between them is the damage.
  sourceBar_->setPercentage(static_cast<float>(percent));
  hpBar_->setPercentage(static_cast<float>(percent));
  if (const monData* row = boss->getMonRow()) {
    const std::string picture = row->skeleton + "_img.png";
    engine::Sprite* probe = engine::Sprite::create(picture);
    // The default portrait stays when the boss's own picture could not be loaded.
    if (!probe->isPlaceholder()) portrait_->setTexture(picture);
  }
  scheduleUpdate();
  return true;
}

int RaidBossGaugeLayer::hpPercent() const {
  const int maxHp = boss_ ? boss_->getMaxHp() : 0;
  if (maxHp <= 0) return 0;
  // The product is taken in long long because an int would overflow above 21,474,836 HP. The
  // division truncates: 999 of 1000 gives 99.
  return static_cast<int>(static_cast<long long>(boss_->getHp()) * 100 / maxHp);
}

int RaidBossGaugeLayer::damageShare(int startHp, int hpNow, int maxHp) {
  if (maxHp <= 0) return 0;
  // With a start of 50000, 43830 left and a maximum of 100000, 6170 lost gives 617, that is 6.17
  // per cent. The multiplication runs in double, so large HP values do not overflow it.
  return static_cast<int>(static_cast<double>(startHp - hpNow) * 100.0 * 100.0 / maxHp);
}

void RaidBossGaugeLayer::update(float dt) {
  // The shake moves on before the HP is compared, so a hit found in this frame starts with its
  // full time.
  if (shakeLeft_ > 0.0f) shakeStep(dt);
  if (!boss_) return;
  hpBar_->setPercentage(static_cast<float>(hpPercent()));
  const int hp = boss_->getHp();
  if (hp < lastHp_) attackedSfx();
  // Stored after a rise too, so the next hit is measured from the healed value.
  lastHp_ = hp;
}

void RaidBossGaugeLayer::releaseBoss() {
  // Read before the pointer is cleared, since resultSfx2 falls back on this value.
  if (boss_) lastHp_ = boss_->getHp();
  boss_ = nullptr;
  shakeLeft_ = 0.0f;
  // restPosition_ holds no real place until the first hit, and without this check an unhit gauge
  // would jump away.
  if (!firstHit_) setPosition(restPosition_);
  unscheduleUpdate();
}

void RaidBossGaugeLayer::attackedSfx() {
  if (firstHit_) {
    firstHit_ = false;
    // Taken before any shake has moved the gauge; later hits reuse it.
    restPosition_ = getPosition();
  }
  // A hit during a shake starts it again from the rest position: the gauge never drifts.
  setPosition(restPosition_);
  shakeLeft_ = kShakeSeconds;
  flash_->stopAllActions();
  flash_->setOpacity(0);
  // Four steps of 0.125 s last as long as the shake, 0.5 s, and end with the flash invisible.
  flash_->runAction(engine::Sequence::create(
      engine::FadeTo::create(kFlashStep, 255), engine::FadeTo::create(kFlashStep, 50),
      engine::FadeTo::create(kFlashStep, 255), engine::FadeTo::create(kFlashStep, 0)));
}

void RaidBossGaugeLayer::shakeStep(float dt) {
  shakeLeft_ -= dt;
  if (shakeLeft_ <= 0.0f || !boss_) {
    shakeLeft_ = 0.0f;
    setPosition(restPosition_);
    return;
  }
  // Where the gauge shakes to only shows: a cosmetic draw.
  BattleRandom& cosmetic = boss_->getContext().cosmetic();
  auto offset = [&cosmetic] {
    // Remainders of 0 to 1000 become -5 to 5 points in steps of 0.01; 250 gives -2.5.
    return static_cast<float>(cosmetic.next() % 1001) / 100.0f - kShakeAmplitude;
  };
  // Drawn in a statement of its own because C++ does not fix the order in which arguments are
  // evaluated, and x must take the first draw.
  const float dx = offset();
  setPosition(restPosition_ + engine::Vec2(dx, offset()));
}

void RaidBossGaugeLayer::resultSfx() {
  const float height = engine::Director::getInstance()->getWinSize().height;
  runAction(engine::EaseExponentialOut::create(
      engine::MoveTo::create(kDropSeconds, {getPosition().x, height * 0.25f})));
}

void RaidBossGaugeLayer::resultSfx2() {
  sourceBar_->setVisible(true);
  const GameData* data = GameData::sharedDirector();
  const int hpNow = boss_ ? boss_->getHp() : lastHp_;
  const int share = damageShare(data->raidBossStartHp, hpNow, data->raidBossMaxHp);
  char hundredths[8];
  // The remainder after whole per cents, padded to two digits: 617 gives "17" and 605 gives "05",
  // which would otherwise read as 6.5.
  std::snprintf(hundredths, sizeof(hundredths), "%02d", share - 100 * (share / 100));

  // A second call replaces the row instead of laying another over it.
  if (shareRow_) shareRow_->removeFromParent();
  shareRow_ = engine::Layer::create();
  float x = 0.0f;
  appendToRow(shareRow_, engine::Sprite::create("raidresultMinus.png"), x);
  appendToRow(shareRow_,
              engine::LabelAtlas::create(std::to_string(share / 100), "raidresultNum.png", 28.0f,
                                         29.0f, '0'),
              x);
  appendToRow(shareRow_, engine::Sprite::create("raidresultDot.png"), x);
  appendToRow(shareRow_,
              engine::LabelAtlas::create(hundredths, "raidresultNum.png", 28.0f, 29.0f, '0'), x);
  appendToRow(shareRow_, engine::Sprite::create("raidresultPer.png"), x);
  // Half the summed width to the left centres the row on the gauge's x origin.
  shareRow_->setPosition(-x / 2.0f, kRowRaise);
  addChild(shareRow_);
  if (data->debugLevel > 0) {
    engine::logDebug("RaidBossGaugeLayer::resultSfx2 %d,%d,%f", data->raidBossMaxHp,
                     data->raidBossStartHp, static_cast<double>(data->raidBossStartHp - hpNow));
  }
}
