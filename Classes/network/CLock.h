#pragma once
// A scoped lock on a mutex that may be absent: locks when built, unlocks when
// destroyed, and does nothing for a null mutex.
#include <mutex>

class CLock {
 public:
  explicit CLock(std::mutex* mutex) : mutex_(mutex) {
    if (mutex_) mutex_->lock();
  }
  ~CLock() {
    if (mutex_) mutex_->unlock();
  }
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;

 private:
  std::mutex* mutex_;
};
