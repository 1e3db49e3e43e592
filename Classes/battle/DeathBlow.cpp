#include "battle/DeathBlow.h"

std::unique_ptr<SkillObject> DeathBlow::create() {
  return std::unique_ptr<SkillObject>(new DeathBlow());
}

void DeathBlow::playShotEffect(Actor*) {}

bool DeathBlow::onAction() {
  dies_ = rollDeath();
  regDelayAttak(0.0f);
  if (dies_) {
    darkenBackground(0.7f, 0.5f, 0.7f);
    playShotAt(0, {ownerIsEnemy() ? 440.0f : 40.0f, 0.0f});
    regDelayAttak(1.0f);
  }
  return true;
}

// The damage comes with the first of the two applications, the death with the last.
bool DeathBlow::dealsDamageNow() const { return !dies_ || getPendingDelayedAttacks() > 0; }

bool DeathBlow::rollsInstantDeath(const skillForce&) {
  return dies_ && getPendingDelayedAttacks() == 0;
}
