/*
 * Gives the time from the system clock or, in simulated mode, from a stored value that only
 * setSimulated and advance change.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock* Clock::getInstance() {
  static Clock clock;
  return &clock;
}

double Clock::now() const {
  if (simulated_) return simulatedNow_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Floor rounds down before the epoch too: -0.5 gives -1, where a plain cast would give 0.
time_t Clock::nowSeconds() const { return static_cast<time_t>(std::floor(now())); }

void Clock::setSimulated(double epochSeconds) {
  simulated_ = true;
  simulatedNow_ = epochSeconds;
}

void Clock::setReal() { simulated_ = false; }

void Clock::advance(double seconds) {
  if (simulated_) simulatedNow_ += seconds;
}

}  // namespace engine
