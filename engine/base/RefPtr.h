#pragma once
// A strong pointer to a Ref: retains on copy, releases on destruction.
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a raw pointer
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~RefPtr() {
    if (object_) object_->release();
  }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
