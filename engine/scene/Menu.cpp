/*
 * Turns touches into presses of menu items. The state shared by the touch handlers is
 * selectedItem_, the item now shown pressed: a touch that begins on an item sets it, moves change
 * it, and the end or a cancel clears it. Only the end activates the item.
 */
#include "engine/scene/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createAndInit<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = create();
  if (!menu) return nullptr;
  for (MenuItem* item : items) menu->addChild(item);
  return menu;
}

bool Menu::init() {
  if (!Layer::init()) return false;
  const Size window = Director::getInstance()->getWinSize();
  // A layer ignores its anchor for positioning, so the menu's origin lands on the window centre
  // and an item at (0, 0) appears there.
  setPosition(window.width / 2, window.height / 2);
  setTouchPriority(kHandlerPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

MenuItem* Menu::itemForTouch(const Vec2& point) const {
  // The item drawn on top wins.
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() &&
        item->rectInWorld().containsPoint(point) && item->isInsideClipping(point)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // While an item is held, a second touch is refused, so it cannot replace the pressed item.
  if (!enabled_ || selectedItem_) return false;
  selectedItem_ = itemForTouch(touch->getLocation());
  if (!selectedItem_) return false;
  selectedItem_->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  MenuItem* current = itemForTouch(touch->getLocation());
  if (current == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* /*touch*/) {
  MenuItem* item = selectedItem_;
  // Cleared before activate, since the callback may remove items or start other work on this menu.
  selectedItem_ = nullptr;
  if (!item) return;
  item->unselected();
  // A menu disabled while the finger was down activates nothing.
  if (enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch* /*touch*/) {
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
  // The pointer is not retained, so it must not outlive the child's place in the menu.
  // removeAllChildren also comes through here.
  if (child == selectedItem_) selectedItem_ = nullptr;
  Layer::removeChild(child, cleanup);
}

}  // namespace engine
