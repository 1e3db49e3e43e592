/*
 * Keeps no scale of its own: it reads and writes the shared scheduler's, so a change outlives the
 * battle.
 */
#include "battle/SceneBattleClock.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

void SceneBattleClock::setTimeScale(float scale) {
  engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

float SceneBattleClock::getTimeScale() const {
  return engine::Director::getInstance()->getScheduler()->getTimeScale();
}
