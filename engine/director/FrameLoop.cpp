#include "engine/director/FrameLoop.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/TimeTolerance.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

float animationInterval() {
  return static_cast<float>(Director::getInstance()->getAnimationInterval());
}

void runFrame(float dt) {
  Clock::getInstance()->advance(dt);
  Director::getInstance()->mainLoop(dt);
}

long framesFor(double seconds, float dt) {
  if (dt <= 0.0f || seconds <= 0.0) return 0;
  return static_cast<long>(std::ceil(seconds / dt - kTimeTolerance));
}

}  // namespace

void runFrames(int count) { runFrames(count, animationInterval()); }

void runFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) runFrame(dt);
}

void runFor(double seconds) { runFor(seconds, animationInterval()); }

void runFor(double seconds, float dt) {
  const long frames = framesFor(seconds, dt);
  for (long i = 0; i < frames; ++i) runFrame(dt);
}

bool runUntil(const std::function<bool()>& condition, double limitSeconds) {
  return runUntil(condition, limitSeconds, animationInterval());
}

bool runUntil(const std::function<bool()>& condition, double limitSeconds, float dt) {
  if (condition()) return true;
  const long frames = framesFor(limitSeconds, dt);
  for (long i = 0; i < frames; ++i) {
    runFrame(dt);
    if (condition()) return true;
  }
  return false;
}

}  // namespace engine
