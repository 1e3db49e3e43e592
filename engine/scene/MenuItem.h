#pragma once
// A button of a Menu: a node that calls its callback when a touch that began on it
// ends on it. Disabled items take no touch; the menu tells an item when it is pressed
// (selected) and released.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  // Public for createAndInit; build nodes with create().
  MenuItem() = default;
  static MenuItem* create(Callback callback = nullptr);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Calls the callback with this item, when enabled.
  virtual void activate();

  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }

  // The item's area in world points: where a touch hits it.
  Rect rectInWorld() const;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
