#pragma once
// The headless battle clock: timers wait in a queue ordered by due time, ties by the
// order they were set, and run() jumps from one to the next, so a battle of minutes
// of game time runs in microseconds of real time.
//
// Timers live in a slot array; an id is its slot and the slot's generation, so
// cancelling a timer that already ended finds a newer generation and does nothing.
// A battle has two or three timers queued at a time (rarely twenty): the queue is a
// list of the queued slots sorted latest first, so the next firing is taken from its
// end, and a cancel or a new time finds its entry by a short search instead of
// keeping each slot's place up to date. A repeating timer leaves the queue while its task runs and is
// queued again after it, unless the task cancelled it or set its next firing: most
// tasks end or hold their own timer, which then costs no queueing at all.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BattleClock.h"

class SimulatedBattleClock : public BattleClock {
 public:
  SimulatedBattleClock();
  using BattleClock::runEvery;
  TimerId runAfter(const void* owner, float delay, Task task) override;
  TimerId runEvery(const void* owner, float interval, double notBefore, TickTask task) override;
  void skipUntil(TimerId id, double notBefore) override;
  void cancelAll(const void* owner) override;
  double now() const override { return now_; }
  void setTimeScale(float scale) override { timeScale_ = scale; }
  float getTimeScale() const override { return timeScale_; }

  // Runs the next due timer, moving time to it; false when nothing is waiting.
  bool runNext();
  // Runs timers in order until `done` holds (checked after each one), nothing is
  // left, or the next one is due after `limitSeconds` of game time. True when done.
  bool runUntil(const std::function<bool()>& done, double limitSeconds);
  // Runs every timer due within `seconds` from now, then moves time to that point.
  void advance(double seconds);
  bool hasPendingTimers() const { return liveTimers_ > 0; }

 protected:
  void cancelTimer(TimerId id) override;

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  struct Timer {
    const void* owner = nullptr;
    double due = 0.0;
    // Repeating timers: the latest firing time of theirs that has passed (fired or
    // skipped), from which the next ones are counted, and the time before which
    // firings are skipped.
    double passedDue = 0.0;
    double notBefore = 0.0;
    float interval = 0.0f;    // 0 for a one-off timer
    std::uint64_t order = 0;  // rises with every timer set: breaks ties of due time
    std::uint32_t generation = 0;
    bool live = false;
    bool queued = false;
    Task once;
    TickTask repeating;
  };

  // A queued timer with its keys beside it, so that ordering reads no timer.
  struct QueueEntry {
    double due;
    std::uint64_t order;
    std::uint32_t slot;
  };

  // A free slot made live for `owner`, with a new generation and order; its due
  // time, interval and task are the caller's to set before queue().
  Timer& claimSlot(const void* owner);
  TimerId queue(Timer& timer);
  Timer* find(TimerId id);
  void release(std::uint32_t slot);
  // The first firing of a repeating timer after those passed that is not before its
  // notBefore; unqueued when there is none.
  void scheduleNextFiring(std::uint32_t slot);
  // True when a firing of the timer at `due` would come before the one running now.
  bool hasPassed(const Timer& timer, double due) const;

  static bool before(const QueueEntry& a, const QueueEntry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  }
  void enqueue(std::uint32_t slot);
  void dequeue(std::uint32_t slot);

  std::vector<Timer> timers_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<QueueEntry> queue_;  // latest first
  std::size_t liveTimers_ = 0;
  std::uint64_t lastOrder_ = 0;
  // The firing that runs (or ran last): its due time and its timer's order.
  double currentDue_ = 0.0;
  std::uint64_t currentOrder_ = 0;
  // The repeating timer whose task runs, and whether the task set its next firing.
  std::uint32_t firingSlot_ = kNoSlot;
  bool firingRescheduled_ = false;
  double now_ = 0.0;
  float timeScale_ = 1.0f;
};
