#pragma once
// Engine notifications by name, delivered at once on the main thread. An owner
// removes its observers before it goes away (removeObserver(this) in its destructor).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Posted after the drawing context was lost and recreated.
constexpr const char* kEventComeToForeground = "event_come_to_foreground";
// Posted when the application has gone to the background.
constexpr const char* kEventComeToBackground = "event_come_to_background";

class NotificationCenter {
 public:
  static NotificationCenter* getInstance();

  void addObserver(const std::string& name, Ref* owner, std::function<void()> callback);
  // Removes every observer of `owner`, also from inside a callback.
  void removeObserver(Ref* owner);
  void removeAllObservers();
  // Calls the observers of `name` in the order they were added; observers added by a
  // callback hear only later posts.
  void post(const std::string& name);
  int observerCount(const std::string& name) const;

 private:
  struct Observer {
    std::string name;
    Ref* owner;
    std::function<void()> callback;
    bool removed = false;
  };

  NotificationCenter() = default;
  void dropRemoved();

  std::vector<Observer> observers_;
  int postingDepth_ = 0;
};

}  // namespace engine
