#pragma once
// A menu item that shows one of its items at a time (an on and an off picture): a
// press moves to the next item, round, then calls the callback, which reads the new
// selected index.
#include <vector>

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
 public:
  // Null without items; the items become children of the toggle.
  static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);

  // An index outside the items is ignored.
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return selectedIndex_; }
  MenuItem* getSelectedItem() const { return items_[selectedIndex_]; }
  size_t getItemCount() const { return items_.size(); }

  void activate() override;
  void setEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 private:
  MenuItemToggle() = default;
  bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

  std::vector<MenuItem*> items_;
  unsigned selectedIndex_ = 0;
};

}  // namespace engine
