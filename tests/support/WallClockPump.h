#pragma once
// Frames of simulated time stepped while the wall clock runs, for waits on a server
// that answers on its own thread.
#include <chrono>
#include <functional>

namespace test {

// Steps frames of `dt` until `done` holds; false when `limit` of wall-clock time passed.
bool pumpUntil(const std::function<bool()>& done, float dt,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace test
