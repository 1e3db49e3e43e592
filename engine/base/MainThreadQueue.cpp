/*
 * Collects tasks under a mutex and runs them in batches, in posting order, on whichever thread
 * calls drain.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
  // Never deleted, so it can still be used while other statics are destroyed at exit.
  static MainThreadQueue* queue = new MainThreadQueue();
  return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap fixes the batch: later posts go into the emptied list, and clear no longer reaches
    // these tasks.
    ready.swap(tasks_);
  }
  // Run outside the lock: a task may post again.
  for (auto& task : ready) task();
}

void MainThreadQueue::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.clear();
}

std::size_t MainThreadQueue::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
