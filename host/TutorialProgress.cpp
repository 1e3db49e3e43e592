/*
 * Compares the running game's tutorial step with the last one reported and words a line when it
 * changed.
 */
#include "TutorialProgress.h"

#include "core/GameData.h"
#include "core/GameUtil.h"

std::string TutorialProgress::change() {
  const int step = GameData::sharedDirector()->tutorialStep;
  if (step == seen_) return std::string();
  seen_ = step;
  return "tutorial step " + std::to_string(step) + " (" + GameUtil::tutorialStepName(step) + ")";
}
