#pragma once
// Calls a function once, when its turn comes.
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void update(float progress) override;

 private:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  std::function<void()> function_;
};

}  // namespace engine
