/*
 * Plays a shot at the far side when used, then on the delayed hit sets off the impact there, runs
 * the base step and shakes the screen.
 */
#include "battle/Meteor.h"

#include "battle/Actor.h"

namespace {

constexpr int kImpactEffect = 23;

}  // namespace

std::unique_ptr<SkillObject> Meteor::create() { return std::unique_ptr<SkillObject>(new Meteor()); }

bool Meteor::initResource() {
  if (!SkillObject::initResource()) return false;
  explosions_.setUp(owner_->getContext(), *this, *owner_, kImpactEffect, 1);
  return true;
}

bool Meteor::onAction() {
  playShotAt(0, farSide());
  regDelayAttak(1.2f);
  return true;
}

void Meteor::delayAttack() {
  // Without an impact effect the hit still goes ahead, only unseen.
  if (SkillEffectSkeleton* impact = explosions_.at(0)) {
    impact->setPosition(farSide());
    impact->playEffect(false, 0.0f);
  }
  SkillObject::delayAttack();
  shakeScreen(0.5f, 10.0f);
}
