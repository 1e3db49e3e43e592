/*
 * Shows the blast at once and leaves the landing to one delayed attack.
 */
#include "battle/BigBang.h"

std::unique_ptr<SkillObject> BigBang::create() {
  return std::unique_ptr<SkillObject>(new BigBang());
}

bool BigBang::onAction() {
  darkenBackground(0.5f, 1.2f, 0.5f);
  playShotAt(0, farSide());
  regDelayAttak(1.2f);
  return true;
}
