#pragma once
// Timers and per-frame updates, keyed by (target, key), driven once a frame by the
// director with the frame time multiplied by the time scale.
//
// Timer rules:
// - `repeat` is the number of extra firings after the first: 0 fires once, 2 fires
//   three times, kRepeatForever until unscheduled.
// - Without a delay the first firing comes once `interval` has passed; with a delay
//   it comes once `delay` has passed, and the next ones every `interval` after it.
// - An interval of 0 fires once every frame (the delay still holds back the first).
// - A frame longer than the interval catches up: the timer fires as many times as
//   whole intervals have passed (within its repeats), keeping its phase.
// - The callback gets the time that firing stands for: the frame time for an
//   every-frame timer, the delay for the first firing after a delay, else the interval.
// - Per-frame updates run first, in ascending priority (equal priorities in the order
//   they were scheduled), then the timers in the order they were scheduled. Anything
//   scheduled while a frame runs starts in the next frame.
// - Unscheduling (also a timer from inside its own callback) is safe at any time.
// - A paused target's timers and updates neither run nor gather time.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  // Engine-internal updates (the action manager) run before every other update.
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Schedules `callback` for `target` under `key`, replacing a timer of the same
  // target and key. `paused` pauses the target (it never resumes it).
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;

  // One update a frame for `target`, replacing an earlier one of the same target.
  void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
  void unscheduleUpdate(void* target);

  // Removes the target's timers and update; its paused state stays.
  void unscheduleAllForTarget(void* target);
  // Removes every timer and update and forgets every paused state.
  void unscheduleAll();

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Scales the frame time given to timers, updates and actions (1 = normal speed).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  void update(float dt);

 private:
  struct Timer;
  struct Update;

  void fire(Timer& timer, double dt);
  void dropRemoved();

  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Update>> updates_;
  // Updates scheduled during a frame, merged in priority order after it.
  std::vector<std::unique_ptr<Update>> pendingUpdates_;
  std::unordered_set<void*> pausedTargets_;
  float timeScale_ = 1.0f;
  bool updating_ = false;
};

}  // namespace engine
