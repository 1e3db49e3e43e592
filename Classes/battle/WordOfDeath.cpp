/*
 * Darkens the background, places one shot by the owner's side and registers the delay.
 */
#include "battle/WordOfDeath.h"

std::unique_ptr<SkillObject> WordOfDeath::create() {
  return std::unique_ptr<SkillObject>(new WordOfDeath());
}

bool WordOfDeath::onAction() {
  darkenBackground(1.0f, 2.0f, 1.0f);
  playShotAt(0, {ownerIsEnemy() ? 440.0f : 40.0f, 0.0f});
  regDelayAttak(1.0f);
  return true;
}
