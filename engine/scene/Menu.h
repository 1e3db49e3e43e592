#pragma once
// A layer of menu items. Its touch is on from the start, at priority kHandlerPriority
// and swallowing: a touch that begins on an enabled, visible item is claimed; the item
// shows pressed while the finger stays on it and is activated when the touch ends on
// it. A menu that is disabled as a whole claims nothing.
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
 public:
  static constexpr int kHandlerPriority = -128;

  // Public for createAndInit; build nodes with create().
  Menu() = default;
  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool init() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The enabled, visible item under a window point, or null; a clipped-away part of
  // an item is not under any point.
  MenuItem* itemForTouch(const Vec2& point) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void removeChild(Node* child, bool cleanup = true) override;

 private:
  bool enabled_ = true;
  MenuItem* selectedItem_ = nullptr;
};

}  // namespace engine
