#pragma once
// A menu item shown by pictures: the normal one, and while pressed or disabled their
// own when given (else the normal one). The item is as large as its normal picture.
#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
 public:
  // Null without a normal picture. The pictures become children of the item.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                Callback callback = nullptr);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }
  // The picture shown now.
  Node* getShownImage() const;

  void setEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 protected:
  MenuItemSprite() = default;
  bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

 private:
  void showImages();

  Node* normal_ = nullptr;
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
