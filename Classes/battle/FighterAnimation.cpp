/*
 * Looks up a skeleton's animation name by enum value, so the table must keep the enum's order.
 */
#include "battle/FighterAnimation.h"

const std::string& fighterAnimationName(FighterAnimation animation) {
  static const std::string kNames[kFighterAnimationCount] = {
      "idle1",    "idle2",    "attack1a", "attack1b", "attack1c", "attack1d",
      "attack1e", "attack2a", "attack2b", "catch",    "hitback",  "die"};
  return kNames[static_cast<int>(animation)];
}
