/*
 * Runs per-frame updates and interval timers for targets known only by pointer, which are compared
 * and never dereferenced. Each frame calls the updates by rising priority, then the timers in the
 * order they were added, all on time multiplied by timeScale_. While updating_ is set, removed
 * entries are only marked and new updates wait in pendingUpdates_; both are settled once the walks
 * are over. Pausing is kept per target, so it covers all the timers and the update of that target.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/TimeTolerance.h"

namespace engine {

struct Scheduler::Timer {
  void* target;
  std::string key;
  Callback callback;
  double interval;
  unsigned repeat;
  double delay;
  bool waitingForDelay;
  double elapsed = 0.0;
  unsigned timesFired = 0;
  bool removed = false;
};

struct Scheduler::Update {
  void* target;
  int priority;
  Callback callback;
  bool removed = false;
};

// Defined here, where Timer and Update are complete types, because unique_ptr needs the full type
// to destroy what it owns.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!callback) return;
  unschedule(key, target);
  auto timer = std::make_unique<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  // Negative (or NaN) times mean "now": every frame, no delay.
  timer->interval = interval > 0.0f ? interval : 0.0;
  timer->repeat = repeat;
  timer->delay = delay > 0.0f ? delay : 0.0;
  timer->waitingForDelay = timer->delay > 0.0;
  timers_.push_back(std::move(timer));
  // Pauses everything the target has, not just this timer; passing false does not resume a target
  // that is already paused.
  if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto& timer : timers_) {
    if (timer->target == target && timer->key == key) timer->removed = true;
  }
  dropRemoved();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
    return !t->removed && t->target == target && t->key == key;
  });
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
  if (!callback) return;
  unscheduleUpdate(target);
  auto entry = std::make_unique<Update>();
  entry->target = target;
  entry->priority = priority;
  entry->callback = std::move(callback);
  if (paused) pauseTarget(target);
  // Inserting into updates_ during the walk would shift entries under its index, so one could run
  // twice. Timers are appended at the end and need no such detour.
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
    return;
  }
  // upper_bound puts the entry after those of equal priority: among 0, 0, 5 a new 0 goes third.
  auto position =
      std::upper_bound(updates_.begin(), updates_.end(), priority,
                       [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
  updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& entry : *list) {
      if (entry->target == target) entry->removed = true;
    }
  }
  dropRemoved();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& timer : timers_) {
    if (timer->target == target) timer->removed = true;
  }
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
  for (auto& timer : timers_) timer->removed = true;
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& entry : *list) entry->removed = true;
  }
  pausedTargets_.clear();
  dropRemoved();
}

void Scheduler::pauseTarget(void* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(void* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return pausedTargets_.count(target) != 0; }

void Scheduler::update(float dt) {
  const double scaled = static_cast<double>(dt) * timeScale_;
  updating_ = true;
  // By index and up to the sizes at the start: callbacks may add entries.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    Update& entry = *updates_[i];
    if (entry.removed || isTargetPaused(entry.target)) continue;
    entry.callback(static_cast<float>(scaled));
  }
  // Counted after the updates have run, so a timer scheduled by an update callback gets this
  // frame's time, while one added by a timer callback waits for the next frame.
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    // Refers to the timer itself rather than its slot, so it stays valid when a callback's
    // schedule makes timers_ reallocate.
    Timer& timer = *timers_[i];
    if (timer.removed || isTargetPaused(timer.target)) continue;
    fire(timer, scaled);
  }
  updating_ = false;

  for (auto& entry : pendingUpdates_) {
    if (entry->removed) continue;
    auto position =
        std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                         [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(position, std::move(entry));
  }
  // The merged entries have left null pointers behind, which dropRemoved would dereference, so the
  // list is emptied first.
  pendingUpdates_.clear();
  dropRemoved();
}

void Scheduler::fire(Timer& timer, double dt) {
  timer.elapsed += dt;
  // Catches up after a long frame: interval 0.5 with 1.2 seconds elapsed fires twice and keeps
  // 0.2. The conditions are tested again each round because the callback may unschedule the timer
  // or pause its target.
  while (!timer.removed && !isTargetPaused(timer.target)) {
    const bool everyFrame = timer.interval <= 0.0;
    const double due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeTolerance < due) return;
    const double standsFor = (everyFrame && !timer.waitingForDelay) ? dt : due;
    // The tolerance lets a timer fire slightly early, when the difference would be negative, hence
    // the floor at 0.
    timer.elapsed = everyFrame ? 0.0 : std::max(0.0, timer.elapsed - due);
    timer.waitingForDelay = false;
    // The first call is not a repeat: with repeat 2 the third call makes the count 3, which
    // exceeds 2 and ends the timer.
    ++timer.timesFired;
    // Marked before the call, so the callback may schedule the same key anew.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
    // Safe even if the callback unschedules or replaces this timer: removed timers
    // are only destroyed once the frame's update is over.
    timer.callback(static_cast<float>(standsFor));
    // With no interval the next call is due at once, so without this return the loop would not end
    // by itself.
    if (everyFrame) return;
  }
}

void Scheduler::dropRemoved() {
  // Erasing during a frame would destroy a timer that fire is still using and shift the entries
  // being walked; update calls this again after clearing the flag.
  if (updating_) return;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                timers_.end());
  for (auto* list : {&updates_, &pendingUpdates_}) {
    list->erase(std::remove_if(list->begin(), list->end(),
                               [](const std::unique_ptr<Update>& u) { return u->removed; }),
                list->end());
  }
}

}  // namespace engine
