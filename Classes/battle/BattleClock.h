#pragma once
// The time a battle runs on. Every wait of the battle's logic (motion steps, effect
// lengths, the 0.1 s checks, the turn loop's tick) goes through this interface, so
// the battle scene can run it on the engine's scheduler and the headless runner on
// simulated time. Times are game time: the time scale (battle speed, slow motion)
// only changes how fast game time passes, never the order of what happens in it.
#include <cstdint>
#include <functional>
#include <utility>

class BattleClock {
 public:
  using Task = std::function<void()>;
  // Gets the interval that this firing stands for.
  using TickTask = std::function<void(float)>;
  using TimerId = std::uint64_t;
  static constexpr TimerId kNoTimer = 0;

  virtual ~BattleClock() = default;

  // Runs `task` once after `delay` seconds. `owner` groups timers for cancelAll.
  virtual TimerId runAfter(const void* owner, float delay, Task task) = 0;
  // Runs `task` every `interval` seconds, the first time one interval from now,
  // until cancelled (also from inside the task).
  TimerId runEvery(const void* owner, float interval, TickTask task) {
    return runEvery(owner, interval, now(), std::move(task));
  }
  // The same with its firings before game time `notBefore` skipped from the start,
  // as skipUntil(notBefore) right after would skip them.
  virtual TimerId runEvery(const void* owner, float interval, double notBefore, TickTask task) = 0;
  // A repeating timer whose task would find nothing to do before game time
  // `notBefore` skips its firings until then: the first one run is the first of its
  // times at or after `notBefore`, in its place among timers due at that time. A
  // later call replaces the bound, also with an earlier one (firings that have
  // passed stay passed); infinity holds the timer until the next call. The task must
  // still check its condition: the bound only saves the firings that cannot act.
  virtual void skipUntil(TimerId id, double notBefore) = 0;
  // Cancelling a timer that already ended, or kNoTimer, does nothing. Most waits
  // cancel a timer they may not hold: kNoTimer costs no call.
  void cancel(TimerId id) {
    if (id != kNoTimer) cancelTimer(id);
  }
  virtual void cancelAll(const void* owner) = 0;

  // Game seconds since the clock started.
  virtual double now() const = 0;

  virtual void setTimeScale(float scale) = 0;
  virtual float getTimeScale() const = 0;

 protected:
  // A timer set and not kNoTimer.
  virtual void cancelTimer(TimerId id) = 0;
};
