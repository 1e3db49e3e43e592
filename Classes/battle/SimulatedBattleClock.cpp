#include "battle/SimulatedBattleClock.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kGenerationShift = 32;
// A battle keeps a few dozen timers at a time: room for them from the start.
constexpr std::size_t kTypicalTimers = 64;

}  // namespace

SimulatedBattleClock::SimulatedBattleClock() {
  timers_.reserve(kTypicalTimers);
  freeSlots_.reserve(kTypicalTimers);
  queue_.reserve(kTypicalTimers);
}

// --- timers ----------------------------------------------------------------------------

SimulatedBattleClock::Timer& SimulatedBattleClock::claimSlot(const void* owner) {
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(timers_.size());
    timers_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // A freed slot keeps its generation and no tasks: only the keys are set again.
  Timer& timer = timers_[slot];
  ++timer.generation;  // never 0, so no id is kNoTimer
  timer.owner = owner;
  timer.order = ++lastOrder_;
  timer.queued = false;
  timer.live = true;
  ++liveTimers_;
  return timer;
}

BattleClock::TimerId SimulatedBattleClock::queue(Timer& timer) {
  const auto slot = static_cast<std::uint32_t>(&timer - timers_.data());
  enqueue(slot);
  return (static_cast<TimerId>(timer.generation) << kGenerationShift) | slot;
}

SimulatedBattleClock::Timer* SimulatedBattleClock::find(TimerId id) {
  const auto slot = static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
  const auto generation = static_cast<std::uint32_t>(id >> kGenerationShift);
  if (slot >= timers_.size()) return nullptr;
  Timer& timer = timers_[slot];
  return timer.live && timer.generation == generation ? &timer : nullptr;
}

void SimulatedBattleClock::release(std::uint32_t slot) {
  Timer& timer = timers_[slot];
  dequeue(slot);
  timer.live = false;
  timer.owner = nullptr;
  timer.once = nullptr;
  timer.repeating = nullptr;
  --liveTimers_;
  freeSlots_.push_back(slot);
}

BattleClock::TimerId SimulatedBattleClock::runAfter(const void* owner, float delay, Task task) {
  Timer& timer = claimSlot(owner);
  timer.due = now_ + (delay > 0.0f ? delay : 0.0f);
  timer.interval = 0.0f;
  timer.once = std::move(task);
  return queue(timer);
}

BattleClock::TimerId SimulatedBattleClock::runEvery(const void* owner, float interval,
                                                    double notBefore, TickTask task) {
  Timer& timer = claimSlot(owner);
  // A zero interval would fire forever at one instant; the shortest step is a frame.
  timer.interval = interval > 0.0f ? interval : 1.0f / 60.0f;
  timer.passedDue = now_;
  timer.notBefore = std::isnan(notBefore) ? now_ : notBefore;
  timer.repeating = std::move(task);
  const auto slot = static_cast<std::uint32_t>(&timer - timers_.data());
  scheduleNextFiring(slot);
  return (static_cast<TimerId>(timers_[slot].generation) << kGenerationShift) | slot;
}

void SimulatedBattleClock::skipUntil(TimerId id, double notBefore) {
  Timer* timer = find(id);
  if (!timer || timer->interval <= 0.0f) return;
  if (std::isnan(notBefore)) notBefore = now_;
  const auto slot = static_cast<std::uint32_t>(timer - timers_.data());
  if (slot == firingSlot_) firingRescheduled_ = true;
  // A queued firing is the first one not passed at or after the old bound; it stays
  // the first for a bound between the old one and itself (passed firings only grow).
  const bool keepsItsFiring =
      timer->queued && notBefore >= timer->notBefore && notBefore <= timer->due;
  timer->notBefore = notBefore;
  if (!keepsItsFiring) scheduleNextFiring(slot);
}

bool SimulatedBattleClock::hasPassed(const Timer& timer, double due) const {
  return due < currentDue_ || (due == currentDue_ && timer.order <= currentOrder_);
}

void SimulatedBattleClock::scheduleNextFiring(std::uint32_t slot) {
  Timer& timer = timers_[slot];
  // Each time is the one before plus the interval, as a timer that fired every time
  // would count them, so a skipped timer fires at the very times it would have. The
  // times rise: past the first that has not passed none has.
  const double interval = timer.interval;
  double due = timer.passedDue + interval;
  while (hasPassed(timer, due)) {
    timer.passedDue = due;
    due += interval;
  }
  if (due < timer.notBefore) {
    if (std::isinf(timer.notBefore)) {
      dequeue(slot);
      return;
    }
    while (due < timer.notBefore) due += interval;
  }
  if (timer.queued && due == timer.due) return;
  dequeue(slot);
  timer.due = due;
  enqueue(slot);
}

void SimulatedBattleClock::cancelTimer(TimerId id) {
  if (Timer* timer = find(id)) release(static_cast<std::uint32_t>(timer - timers_.data()));
}

void SimulatedBattleClock::cancelAll(const void* owner) {
  // A motion stops its timers at every step: the scan ends once it has seen every
  // live timer, as the slots behind are free.
  std::size_t unseen = liveTimers_;
  for (std::uint32_t slot = 0; slot < timers_.size() && unseen > 0; ++slot) {
    if (!timers_[slot].live) continue;
    --unseen;
    if (timers_[slot].owner == owner) release(slot);
  }
}

// --- running ---------------------------------------------------------------------------

bool SimulatedBattleClock::runNext() {
  if (queue_.empty()) return false;
  const std::uint32_t slot = queue_.back().slot;
  Timer& timer = timers_[slot];
  now_ = timer.due;
  currentDue_ = timer.due;
  currentOrder_ = timer.order;
  if (timer.interval <= 0.0f) {
    Task task = std::move(timer.once);
    release(slot);
    task();
    return true;
  }
  // Out of the queue while its task runs: a task that cancels or holds its own timer
  // leaves it so, one that sets the next firing queues it. The task is held outside
  // the timer while it runs, as cancelling would destroy it mid-call.
  timer.passedDue = timer.due;
  dequeue(slot);
  const float interval = timer.interval;
  const std::uint32_t generation = timer.generation;
  TickTask task = std::move(timer.repeating);
  firingSlot_ = slot;
  firingRescheduled_ = false;
  task(interval);
  firingSlot_ = kNoSlot;
  Timer& still = timers_[slot];  // the task may have set timers and moved the array
  if (!still.live || still.generation != generation) return true;
  still.repeating = std::move(task);
  if (!firingRescheduled_) scheduleNextFiring(slot);
  return true;
}

bool SimulatedBattleClock::runUntil(const std::function<bool()>& done, double limitSeconds) {
  if (done()) return true;
  while (!queue_.empty() && queue_.back().due <= limitSeconds) {
    runNext();
    if (done()) return true;
  }
  return false;
}

void SimulatedBattleClock::advance(double seconds) {
  const double end = now_ + seconds;
  while (!queue_.empty() && queue_.back().due <= end) runNext();
  now_ = end;
  // Every firing up to the end has passed, also those of skipped timers.
  currentDue_ = end;
  currentOrder_ = UINT64_MAX;
}

// --- the queue ---------------------------------------------------------------------------

void SimulatedBattleClock::enqueue(std::uint32_t slot) {
  Timer& timer = timers_[slot];
  const QueueEntry entry{timer.due, timer.order, slot};
  // From the end, past the entries due before it: a new time is mostly the latest.
  auto at = queue_.end();
  while (at != queue_.begin() && before(*(at - 1), entry)) --at;
  queue_.insert(at, entry);
  timer.queued = true;
}

void SimulatedBattleClock::dequeue(std::uint32_t slot) {
  Timer& timer = timers_[slot];
  if (!timer.queued) return;
  timer.queued = false;
  // From the end: the timer leaving is mostly the one due next.
  for (auto at = queue_.end(); at != queue_.begin();) {
    --at;
    if (at->slot == slot) {
      queue_.erase(at);
      return;
    }
  }
}
