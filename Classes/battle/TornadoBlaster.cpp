/*
 * Launches shot effect k at target k for as many living targets as there are slots, after placing
 * the shots at the owner. A skill without a shot effect takes the plain FireShot way.
 */
#include "battle/TornadoBlaster.h"

#include "battle/Actor.h"

namespace {

constexpr float kLinger = 0.1f;

}  // namespace

std::unique_ptr<SkillObject> TornadoBlaster::create() {
  return std::unique_ptr<SkillObject>(new TornadoBlaster());
}

bool TornadoBlaster::onAction() {
  if (!hasShotEffect()) return FireShot::onAction();
  placeShotsAtOwner(kEffectSlots);
  const std::vector<Actor*> targets = targets_;
  for (int k = 0; k < static_cast<int>(targets.size()) && k < kEffectSlots; ++k) {
    if (targets[k]->isAlive()) launch(k, targets[k], 0.0f, kTornadoSpeed, kLinger);
  }
  return true;
}
