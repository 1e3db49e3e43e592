/*
 * Rolls for death first; only a success goes on to darken the background, play the shot and
 * register the delayed attack.
 */
#include "battle/GreatHunter.h"

std::unique_ptr<SkillObject> GreatHunter::create() {
  return std::unique_ptr<SkillObject>(new GreatHunter());
}

bool GreatHunter::onAction() {
  if (!rollDeath()) return false;
  darkenBackground(0.5f, 1.0f, 0.5f);
  playShotAt(0, {ownerIsEnemy() ? 440.0f : 40.0f, 0.0f});
  regDelayAttak(1.0f);
  return true;
}

// The roll was made at the use.
bool GreatHunter::rollsInstantDeath(const skillForce&) { return true; }
