/*
 * Cycles through a list of child items, showing the one at selectedIndex_. Activation moves the
 * index before the callback runs, and the pressed and enabled states are passed down to the child
 * items.
 */
#include "engine/scene/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   const std::vector<MenuItem*>& items) {
  auto* toggle = new MenuItemToggle();
  return autoreleasedOrNull(toggle, toggle->initWithItems(std::move(callback), items));
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
  if (items.empty()) {
    logError("MenuItemToggle: no items");
    return false;
  }
  // All items are checked before one is added, so a null in the list fails without leaving the
  // others attached to a toggle that is given up.
  for (MenuItem* item : items) {
    if (!item) {
      logError("MenuItemToggle: a null item");
      return false;
    }
  }
  if (!init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setCallback(std::move(callback));
  items_ = items;
  for (MenuItem* item : items_) {
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    addChild(item);
  }
  setSelectedIndex(0);
  return true;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= items_.size()) return;
  selectedIndex_ = index;
  for (unsigned i = 0; i < items_.size(); ++i) items_[i]->setVisible(i == index);
  // The toggle takes the size of the shown item, so its touch area can change with the index.
  setContentSize(items_[index]->getContentSize());
}

void MenuItemToggle::activate() {
  if (!isEnabled()) return;
  // Wraps at the end: with 2 items the index goes 0, 1, 0. The list cannot be empty here, as
  // initWithItems refuses that.
  setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % items_.size()));
  MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  for (MenuItem* item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  items_[selectedIndex_]->selected();
}

// The menu calls this before activate, so the release reaches the same item that was pressed,
// before the index moves on.
void MenuItemToggle::unselected() {
  MenuItem::unselected();
  items_[selectedIndex_]->unselected();
}

}  // namespace engine
