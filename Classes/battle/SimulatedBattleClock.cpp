#include "battle/SimulatedBattleClock.h"

#include <utility>

BattleClock::TimerId SimulatedBattleClock::add(Timer timer) {
  TimerId id = ++lastId_;
  queue_.push({timer.due, id});
  timers_.emplace(id, std::move(timer));
  return id;
}

BattleClock::TimerId SimulatedBattleClock::runAfter(const void* owner, float delay, Task task) {
  Timer timer;
  timer.owner = owner;
  timer.due = now_ + (delay > 0.0f ? delay : 0.0f);
  timer.once = std::move(task);
  return add(std::move(timer));
}

BattleClock::TimerId SimulatedBattleClock::runEvery(const void* owner, float interval,
                                                    TickTask task) {
  Timer timer;
  timer.owner = owner;
  // A zero interval would fire forever at one instant; the shortest step is a frame.
  timer.interval = interval > 0.0f ? interval : 1.0f / 60.0f;
  timer.due = now_ + timer.interval;
  timer.repeating = std::move(task);
  return add(std::move(timer));
}

void SimulatedBattleClock::cancel(TimerId id) { timers_.erase(id); }

void SimulatedBattleClock::cancelAll(const void* owner) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    it = it->second.owner == owner ? timers_.erase(it) : std::next(it);
  }
}

bool SimulatedBattleClock::prune() {
  while (!queue_.empty()) {
    auto found = timers_.find(queue_.top().id);
    if (found != timers_.end() && found->second.due == queue_.top().due) return true;
    queue_.pop();
  }
  return false;
}

bool SimulatedBattleClock::runNext() {
  if (!prune()) return false;
  QueueEntry entry = queue_.top();
  queue_.pop();
  auto found = timers_.find(entry.id);
  now_ = entry.due;
  if (found->second.interval <= 0.0f) {
    Task task = std::move(found->second.once);
    timers_.erase(found);
    task();
    return true;
  }
  // The next firing is queued before the task runs, so a task that cancels its own
  // timer removes that firing too. The task is held outside the timer while it runs,
  // as cancelling would destroy it mid-call.
  Timer& timer = found->second;
  timer.due = entry.due + timer.interval;
  queue_.push({timer.due, entry.id});
  const float interval = timer.interval;
  TickTask task = std::move(timer.repeating);
  task(interval);
  auto still = timers_.find(entry.id);
  if (still != timers_.end()) still->second.repeating = std::move(task);
  return true;
}

bool SimulatedBattleClock::runUntil(const std::function<bool()>& done, double limitSeconds) {
  if (done()) return true;
  while (prune() && queue_.top().due <= limitSeconds) {
    runNext();
    if (done()) return true;
  }
  return false;
}

void SimulatedBattleClock::advance(double seconds) {
  const double end = now_ + seconds;
  while (prune() && queue_.top().due <= end) runNext();
  now_ = end;
}
