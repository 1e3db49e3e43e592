/*
 * Keeps named callbacks in one list and calls the matching ones directly from post. Removal only
 * marks an entry; marked entries are erased once no post is running, so indices stay valid while
 * callbacks add, remove or post.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter* center = new NotificationCenter();
  return center;
}

void NotificationCenter::addObserver(const std::string& name, Ref* owner,
                                     std::function<void()> callback) {
  if (!callback) return;
  observers_.push_back({name, owner, std::move(callback)});
}

void NotificationCenter::removeObserver(Ref* owner) {
  for (auto& observer : observers_) {
    if (observer.owner == owner) observer.removed = true;
  }
  dropRemoved();
}

void NotificationCenter::removeAllObservers() {
  for (auto& observer : observers_) observer.removed = true;
  dropRemoved();
}

void NotificationCenter::post(const std::string& name) {
  // A depth and not a flag, because callbacks may post too: when an inner post ends, the depth
  // falls from 2 to 1 and erasing is left to the outer one.
  ++postingDepth_;
  // By index: a callback may add observers, which can move the vector.
  const size_t count = observers_.size();
  for (size_t i = 0; i < count; ++i) {
    // Tested at each turn, so an observer removed by an earlier callback of this post is not
    // called.
    if (observers_[i].removed || observers_[i].name != name) continue;
    auto callback = observers_[i].callback;  // survives its own removal
    callback();
  }
  --postingDepth_;
  dropRemoved();
}

int NotificationCenter::observerCount(const std::string& name) const {
  // Marked entries can still be in the list during a post, so they are left out of the count.
  return static_cast<int>(
      std::count_if(observers_.begin(), observers_.end(),
                    [&](const Observer& o) { return !o.removed && o.name == name; }));
}

void NotificationCenter::dropRemoved() {
  if (postingDepth_ > 0) return;
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [](const Observer& o) { return o.removed; }),
                   observers_.end());
}

}  // namespace engine
