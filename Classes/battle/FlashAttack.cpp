/*
 * Hits targets by comparing positions while the owner dashes. onAction copies the targets into
 * unpassed_ and starts a repeating check, which hits those the owner has gone by. The check stops
 * once nobody but the owner is left, and is held while no fighter moves. The glow has a separate
 * timer, switched by playEngulf.
 */
#include "battle/FlashAttack.h"

#include <algorithm>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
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
  // A check left from an earlier use would otherwise run beside the new one.
  clock.cancel(collisionCheck_);
  collisionCheck_ = clock.runEvery(this, kCheckInterval, [this](float) { collisionCheckTick(); });
  return true;
}

void FlashAttack::collisionCheckTick() {
  const float ownerX = owner_->getPosition().x;
  const bool leftward = ownerIsEnemy();
  hitReached(
      unpassed_,
      [ownerX, leftward](const Actor& target) {
        const float x = target.getPosition().x;
        // Enemies dash left, so they have passed a target whose x is greater: at 250 an enemy has
        // passed one at 300. An equal x does not count yet.
        return leftward ? x > ownerX : ownerX > x;
      },
      collisionCheck_);
  // The owner among its own targets stands where it stands, never passed: once only
  // it is left, no firing could hit anyone.
  if (collisionCheck_ != BattleClock::kNoTimer &&
      std::all_of(unpassed_.begin(), unpassed_.end(),
                  [this](const Actor* target) { return target == owner_; })) {
    owner_->getContext().clock().cancel(collisionCheck_);
    collisionCheck_ = BattleClock::kNoTimer;
    return;
  }
  // Nobody mid-move: the answer stays the same until somebody moves.
  ActorManager* manager = ActorManager::getInstance();
  if (collisionCheck_ != BattleClock::kNoTimer && !manager->isAnyFighterMoving()) {
    manager->holdUntilFighterMoves(collisionCheck_);
  }
}

void FlashAttack::playEngulf(bool on) {
  BattleClock& clock = owner_->getContext().clock();
  // Cancelling first keeps a single follow timer even if the glow is switched on twice.
  clock.cancel(engulfFollow_);
  engulfFollow_ = BattleClock::kNoTimer;
  SkillEffectSkeleton* glow = shotEffects_.at(0);
  if (!glow) return;
  if (!on) {
    glow->playEffectEnd();
    return;
  }
  // Placed before it plays, so the glow does not start at its former position.
  changeEngulfPosition();
  glow->playEffect(true, 0.0f);
  engulfFollow_ = clock.runEvery(this, kCheckInterval, [this](float) { changeEngulfPosition(); });
}

void FlashAttack::changeEngulfPosition() {
  if (SkillEffectSkeleton* glow = shotEffects_.at(0)) {
    glow->setPosition(owner_->getBonePosition("hiteff", ownerIsEnemy()));
  }
}
