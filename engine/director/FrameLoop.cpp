/*
 * Turns a count, a duration or a condition into a series of frames, each moving the clock and then
 * the director by the same step. The variants without a step read the animation interval once, so
 * a change made during the run applies from the next call.
 */
#include "engine/director/FrameLoop.h"

#include <cmath>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/TimeTolerance.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

float animationInterval() {
  return static_cast<float>(Director::getInstance()->getAnimationInterval());
}

void runFrame(float dt) {
  // Cleaned before both uses, so the clock and the director agree on the time passed.
  dt = Director::usableFrameTime(dt);
  Clock::getInstance()->advance(dt);
  Director::getInstance()->mainLoop(dt);
}

// No frames for a frame time that measures nothing or a limit that is no number; an
// endless limit runs until the condition holds.
long framesFor(double seconds, float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt) || !(seconds > 0.0)) return 0;
  // The tolerance here is a fraction of a frame: a quotient of 24.0000004 gives 24 frames, not 25,
  // while 1 s in steps of 0.3 s gives 3.33 and so 4 frames.
  const double frames = std::ceil(seconds / dt - kTimeTolerance);
  // Converting a double too large for long is undefined, so huge and endless limits are capped
  // first.
  if (frames >= static_cast<double>(std::numeric_limits<long>::max())) {
    return std::numeric_limits<long>::max();
  }
  return static_cast<long>(frames);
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
