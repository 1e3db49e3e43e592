#pragma once
// Work handed to the main thread: any thread may post; the director runs what was
// posted at the start of the next frame, in the order it was posted.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static MainThreadQueue* getInstance();

  void post(std::function<void()> task);
  // Runs the tasks posted so far; tasks they post wait for the next drain.
  void drain();
  // Drops every task not yet run.
  void clear();
  std::size_t pendingCount() const;

 private:
  MainThreadQueue() = default;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
