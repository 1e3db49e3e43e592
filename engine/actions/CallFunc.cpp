/*
 * Runs the stored function from the instant action's single update; an empty function is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float /*progress*/) {
  if (function_) function_();
}

}  // namespace engine
