/*
 * Measures elapsed whole seconds against the latest clock reading seen.
 */
#include "core/CountdownClock.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"

int CountdownClock::nowSeconds() {
  return static_cast<int>(engine::Clock::getInstance()->nowSeconds());
}

int CountdownClock::elapsedSince(int receivedAt, int& latestSeen) {
  latestSeen = std::max(latestSeen, nowSeconds());
  // Subtracted in 64 bits to avoid overflow. With 100 seen and the clock back at 90, 100 still
  // counts.
  const long long elapsed = static_cast<long long>(latestSeen) - receivedAt;
  return static_cast<int>(
      std::clamp(elapsed, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
}
