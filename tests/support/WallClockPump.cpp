/*
 * Alternates single engine frames with short real sleeps while polling a condition.
 */
#include "support/WallClockPump.h"

#include <thread>

#include "engine/director/FrameLoop.h"

namespace test {

bool pumpUntil(const std::function<bool()>& done, float dt, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked only after done() fails, so a zero limit can still succeed.
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::runFrames(1, dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test
