/*
 * Plays the first shot effect on the far side and registers a single delayed attack.
 */
#include "battle/FlameBomb.h"

namespace {

constexpr int kSlowBomb = 125;

}  // namespace

std::unique_ptr<SkillObject> FlameBomb::create() {
  return std::unique_ptr<SkillObject>(new FlameBomb());
}

bool FlameBomb::onAction() {
  playShotAt(0, farSide());
  regDelayAttak(getSkillId() == kSlowBomb ? 0.5f : 0.1f);
  return true;
}
