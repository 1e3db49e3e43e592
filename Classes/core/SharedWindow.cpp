/*
 * Keeps the resets in a function-local static, so the list exists as soon as the first window
 * registers.
 */
#include "core/SharedWindow.h"

#include <vector>

namespace {

std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

}  // namespace

void addSharedWindowReset(void (*destroyIfMade)()) { resets().push_back(destroyIfMade); }

void destroySharedWindows() {
  for (void (*destroyIfMade)() : resets()) destroyIfMade();
}
