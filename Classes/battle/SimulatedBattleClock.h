#pragma once
// The headless battle clock: timers wait in a queue ordered by due time, ties by the
// order they were set, and run() jumps from one to the next, so a battle of minutes
// of game time runs in microseconds of real time.
#include <functional>
#include <map>
#include <queue>
#include <vector>

#include "battle/BattleClock.h"

class SimulatedBattleClock : public BattleClock {
 public:
  TimerId runAfter(const void* owner, float delay, Task task) override;
  TimerId runEvery(const void* owner, float interval, TickTask task) override;
  void cancel(TimerId id) override;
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
  bool hasPendingTimers() const { return !timers_.empty(); }

 private:
  struct Timer {
    const void* owner = nullptr;
    double due = 0.0;
    float interval = 0.0f;  // 0 for a one-off timer
    Task once;
    TickTask repeating;
  };
  struct QueueEntry {
    double due;
    TimerId id;  // ids rise, so they also break ties in the order timers were set
    bool operator>(const QueueEntry& other) const {
      return due != other.due ? due > other.due : id > other.id;
    }
  };

  TimerId add(Timer timer);
  // Drops queue entries whose timer was cancelled; true when a live one is next.
  bool prune();

  std::map<TimerId, Timer> timers_;
  std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>> queue_;
  TimerId lastId_ = kNoTimer;
  double now_ = 0.0;
  float timeScale_ = 1.0f;
};
