/*
 * One shot is followed by four delayed attacks. The first three calls of delayAttack() only show
 * explosions, and the fourth goes to the base class. onAction() resets the counter they share, so
 * each use starts again at the first explosion.
 */
#include "battle/Bombing.h"

#include "battle/Actor.h"

namespace {

constexpr int kExplosionEffect = 79;
constexpr float kDropOffset = 100.0f;  // the bombs drop this far beyond the centre
constexpr float kExplosionStep = 50.0f;
constexpr int kExplosionsShown = 3;

}  // namespace

std::unique_ptr<SkillObject> Bombing::create() {
  return std::unique_ptr<SkillObject>(new Bombing());
}

bool Bombing::initResource() {
  if (!SkillObject::initResource()) return false;
  explosions_.setUp(owner_->getContext(), *this, *owner_, kExplosionEffect, kExplosionCount);
  return true;
}

const SkillEffectSkeleton* Bombing::getExplosion(int n) const {
  return n >= 0 && n < kExplosionCount ? explosions_.at(n) : nullptr;
}

bool Bombing::onAction() {
  const float x = ownerIsEnemy() ? 240.0f - kDropOffset : 240.0f + kDropOffset;
  playShotAt(0, {x, farSide().y});
  explosionCount_ = 0;
  for (int i = 0; i < kExplosionsShown; ++i) regDelayAttak(1.2f + 0.1f * static_cast<float>(i));
  regDelayAttak(1.7f);
  return true;
}

void Bombing::delayAttack() {
  ++explosionCount_;
  if (explosionCount_ > kExplosionsShown) {
    SkillObject::delayAttack();
    return;
  }
  SkillEffectSkeleton* explosion = explosions_.at(explosionCount_ - 1);
  if (explosion && !ownerIsEnemy()) {
    // Counts 1 to 3 put the explosions at x 290, 340 and 390.
    explosion->setPosition(
        {240.0f + static_cast<float>(explosionCount_) * kExplosionStep, farSide().y});
    explosion->playEffect(false, 0.0f);
  }
  // This path bypasses SkillObject::delayAttack(), so it takes its own step off the pending count.
  setPendingDelayedAttacks(getPendingDelayedAttacks() - 1);
}
