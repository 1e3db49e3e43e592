/*
 * Drives a typhoon effect across the field on a straight line while a repeating timer looks for
 * targets it has reached. onAction copies the targets into unpassed_, starts the move and then the
 * timer; collisionCheckTick compares positions on each tick and passes the list, the test and the
 * timer id to hitReached.
 */
#include "battle/PowerOfTyphoon.h"

#include <cmath>

#include "battle/Actor.h"
#include "battle/BattleContext.h"

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr float kLeftEdge = -100.0f;
constexpr float kRightEdge = 580.0f;
constexpr float kHeight = 70.0f;
constexpr float kEaseRate = 2.0f;

}  // namespace

std::unique_ptr<SkillObject> PowerOfTyphoon::create() {
  return std::unique_ptr<SkillObject>(new PowerOfTyphoon());
}

bool PowerOfTyphoon::onAction() {
  SkillEffectSkeleton* typhoon = shotEffects_.at(0);
  if (!typhoon) return SkillObject::onAction();
  unpassed_ = targets_;
  const float from = ownerIsEnemy() ? kRightEdge : kLeftEdge;
  const float to = ownerIsEnemy() ? kLeftEdge : kRightEdge;
  typhoon->setPosition({from, kHeight});
  typhoon->playEffect(true, 0.0f);
  typhoon->setEffectZOrderChange(1000 - static_cast<int>(kHeight + 2.0f));
  typhoon->moveTo({to, kHeight}, std::fabs(to - from) / kSpeed, TimedMove::EaseIn, kEaseRate,
                  [typhoon] { typhoon->playEffectEnd(); });
  BattleClock& clock = owner_->getContext().clock();
  // A check left from an earlier run is cancelled first, or two timers would work on the same
  // unpassed_ list.
  clock.cancel(collisionCheck_);
  collisionCheck_ = clock.runEvery(this, kCheckInterval, [this](float) { collisionCheckTick(); });
  return true;
}

void PowerOfTyphoon::collisionCheckTick() {
  const float typhoonX = shotEffects_.at(0)->getPosition().x;
  const bool leftward = ownerIsEnemy();
  const BattlePresentation& presentation = owner_->getContext().presentation();
  hitReached(
      unpassed_,
      [typhoonX, leftward, &presentation](const Actor& target) {
        const float x = target.getPosition().x;
        const float half = presentation.skeletonSize(target).width * 0.5f;
        // The target's far edge counts, seen from the typhoon's goal: with x 400 and width 60, a
        // leftward typhoon hits below 430, a rightward one above 370.
        return leftward ? x + half > typhoonX : typhoonX > x - half;
      },
      collisionCheck_);
}
