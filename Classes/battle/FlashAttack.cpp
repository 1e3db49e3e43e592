#include "battle/FlashAttack.h"

#include "battle/Actor.h"
#include "battle/BattleContext.h"

namespace {

constexpr float kCheckInterval = 0.1f;

}  // namespace

std::unique_ptr<SkillObject> FlashAttack::create() {
  return std::unique_ptr<SkillObject>(new FlashAttack());
}

bool FlashAttack::onAction() {
  unpassed_ = targets_;
  BattleClock& clock = owner_->getContext().clock();
  clock.cancel(collisionCheck_);
  collisionCheck_ = clock.runEvery(this, kCheckInterval, [this](float) { collisionCheckTick(); });
  return true;
}

void FlashAttack::collisionCheckTick() {
  const float ownerX = owner_->getPosition().x;
  for (auto it = unpassed_.begin(); it != unpassed_.end();) {
    Actor* target = *it;
    const float x = target->getPosition().x;
    const bool passed = ownerIsEnemy() ? x > ownerX : ownerX > x;
    if (!passed) {
      ++it;
      continue;
    }
    it = unpassed_.erase(it);
    onEffect(target);
  }
  if (unpassed_.empty()) {
    owner_->getContext().clock().cancel(collisionCheck_);
    collisionCheck_ = BattleClock::kNoTimer;
  }
}

void FlashAttack::playEngulf(bool on) {
  BattleClock& clock = owner_->getContext().clock();
  clock.cancel(engulfFollow_);
  engulfFollow_ = BattleClock::kNoTimer;
  SkillEffectSkeleton* glow = shotEffects_[0].get();
  if (!glow) return;
  if (!on) {
    glow->playEffectEnd();
    return;
  }
  changeEngulfPosition();
  glow->playEffect(true, 0.0f);
  engulfFollow_ = clock.runEvery(this, kCheckInterval, [this](float) { changeEngulfPosition(); });
}

void FlashAttack::changeEngulfPosition() {
  if (SkillEffectSkeleton* glow = shotEffects_[0].get()) {
    glow->setPosition(owner_->getBonePosition("hiteff", ownerIsEnemy()));
  }
}
