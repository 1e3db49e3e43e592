/*
 * Sends the waves along one line across the field while a repeating timer compares their positions
 * with the targets. onAction starts both. collisionCheckTick notes each struck target in hit_,
 * which lasts for one action, and passes it to onEffect.
 */
#include "battle/SeaWave.h"

#include <cmath>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr float kNearEdge = -190.0f;
constexpr float kFarEdge = 670.0f;
constexpr float kWaveGap = 0.4f;
constexpr float kEaseRate = 2.0f;

}  // namespace

std::unique_ptr<SkillObject> SeaWave::create() {
  return std::unique_ptr<SkillObject>(new SeaWave());
}

bool SeaWave::onAction() {
  hit_.clear();
  const float from = ownerIsEnemy() ? kFarEdge : kNearEdge;
  const float to = ownerIsEnemy() ? kNearEdge : kFarEdge;
  const float y = farSide().y;
  BattleClock& clock = owner_->getContext().clock();
  for (int i = 0; i < kWaves; ++i) {
    SkillEffectSkeleton* wave = shotEffectAt(i);
    if (!wave) continue;
    wave->setPosition({from, y});
    clock.runAfter(this, static_cast<float>(i) * kWaveGap, [wave, from, to, y] {
      wave->playEffect(true, 0.0f);
      // The 860 points between the edges take 4.3 seconds at 200 a second. Easing in makes kSpeed
      // the mean speed, not a constant one.
      wave->moveTo({to, y}, std::fabs(to - from) / kSpeed, TimedMove::EaseIn, kEaseRate,
                   [wave] { wave->playEffectEnd(); });
    });
  }
  // Drops the timer of an earlier action, which would otherwise run on beside the new one.
  stopCheck();
  collisionCheck_ = clock.runEvery(this, kCheckInterval, [this](float) { collisionCheckTick(); });
  return true;
}

void SeaWave::collisionCheckTick() {
  BattlePresentation& presentation = owner_->getContext().presentation();
  // A copy, so the loop holds even if onEffect changes targets_.
  const std::vector<Actor*> targets = targets_;
  for (Actor* target : targets) {
    if (!target->isAlive() || hit_.count(target)) continue;
    const engine::Vec2 at = target->getPosition();
    const engine::Size size = presentation.skeletonSize(*target);
    // The position is the middle of the lower edge: at (300, 100) a body of 80 by 120 spans x 260
    // to 340 and y 100 to 220.
    const engine::Rect bounds(at.x - size.width * 0.5f, at.y, size.width, size.height);
    for (int i = 0; i < kWaves; ++i) {
      const SkillEffectSkeleton* wave = shotEffects_.peek(i);
      if (wave && wave->isVisible() && bounds.containsPoint(wave->getPosition())) {
        hit_.insert(target);
        onEffect(target);
        break;
      }
    }
  }
}

void SeaWave::stopCheck() {
  owner_->getContext().clock().cancel(collisionCheck_);
  collisionCheck_ = BattleClock::kNoTimer;
}

void SeaWave::playEffectEnd(SkillEffectSkeleton* effect) {
  // Checking is tied to the first wave; the second one's end leaves the timer alone.
  if (effect == shotEffects_.peek(0)) stopCheck();
  SkillObject::playEffectEnd(effect);
}
