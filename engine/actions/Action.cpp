/*
 * Keeps the raw target pointer between start and stop; it holds no reference, so it does not keep
 * the node alive.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool Action::hasInner(const Action* inner, const char* factory) {
  if (!inner) logError("%s: no action given", factory);
  return inner != nullptr;
}

}  // namespace engine
