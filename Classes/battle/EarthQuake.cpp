/*
 * Registers the delayed hit so that it falls while the screen still shakes.
 */
#include "battle/EarthQuake.h"

std::unique_ptr<SkillObject> EarthQuake::create() {
  return std::unique_ptr<SkillObject>(new EarthQuake());
}

bool EarthQuake::onAction() {
  shakeScreen(1.0f, 10.0f);
  regDelayAttak(0.8f);
  return true;
}
