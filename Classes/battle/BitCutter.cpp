/*
 * Every effect slot that holds a skeleton becomes a blade launched from the owner's bone, while a
 * single delayed attack lands the skill for all of them.
 */
#include "battle/BitCutter.h"

#include "battle/Actor.h"
#include "battle/BattleContext.h"

namespace {

constexpr float kFlight = 1.3f;
constexpr float kEaseRate = 3.0f;

}  // namespace

std::unique_ptr<SkillObject> BitCutter::create() {
  return std::unique_ptr<SkillObject>(new BitCutter());
}

bool BitCutter::onAction() {
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    SkillEffectSkeleton* flying = shotEffects_.at(slot);
    if (!flying) continue;
    flying->setPosition(owner_->getBonePosition("skilleff", ownerIsEnemy()));
    flying->playEffect(true, 0.0f);
    // Where a blade leaves the field only shows.
    const float y = 50.0f + static_cast<float>(owner_->getContext().cosmetic().next() % 200);
    // The goal depends on the owner's side only in x. The flight takes 1.3 s, so the blades are
    // still moving when the skill lands.
    flying->moveTo({ownerIsEnemy() ? -50.0f : 530.0f, y}, kFlight, TimedMove::EaseIn, kEaseRate,
                   [flying] { flying->playEffectEnd(); });
  }
  regDelayAttak(1.0f);
  return true;
}
