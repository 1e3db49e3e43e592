#pragma once
// The one wall clock the game asks for the time of day (countdowns, time offsets).
// Real by default; tests and the host's simulated mode set it and advance it
// together with the frame time.
#include <ctime>

namespace engine {

class Clock {
 public:
  static Clock* getInstance();

  // Seconds since the epoch, with a fraction.
  double now() const;
  // Whole seconds since the epoch, as time(nullptr) would give.
  time_t nowSeconds() const;

  // Switches to simulated time starting at `epochSeconds`.
  void setSimulated(double epochSeconds);
  // Back to the system clock.
  void setReal();
  bool isSimulated() const { return simulated_; }
  // Moves simulated time forward (or back, for tests of a clock that jumps);
  // ignored while the clock is real.
  void advance(double seconds);

 private:
  Clock() = default;
  bool simulated_ = false;
  double simulatedNow_ = 0.0;
};

}  // namespace engine
