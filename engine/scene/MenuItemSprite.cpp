/*
 * Shows a menu item through up to three child pictures, of which one is visible at a time. Every
 * change of the enabled or pressed state first updates the base class flags and then calls
 * showImages, which asks getShownImage for the picture that fits them.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  auto* item = new MenuItemSprite();
  return autoreleasedOrNull(item,
                            item->initWithImages(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    Callback callback) {
  if (!normal) {
    logError("MenuItemSprite: no normal picture");
    return false;
  }
  if (!init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setCallback(std::move(callback));
  normal_ = normal;
  selected_ = selected;
  disabled_ = disabled;
  for (Node* image : {normal_, selected_, disabled_}) {
    if (!image) continue;
    // Anchored at the bottom left and placed at the origin, the pictures share that corner
    // whatever their sizes.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
  setContentSize(normal_->getContentSize());
  showImages();
  return true;
}

Node* MenuItemSprite::getShownImage() const {
  // Disabled is tested first, so an item disabled while pressed does not keep its pressed picture.
  // Without a disabled picture it falls back to the normal one.
  if (!isEnabled() && disabled_) return disabled_;
  if (isEnabled() && isSelected() && selected_) return selected_;
  return normal_;
}

void MenuItemSprite::setEnabled(bool enabled) {
  // The flag has to change before showImages, which reads it back through isEnabled.
  MenuItem::setEnabled(enabled);
  showImages();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  showImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  showImages();
}

void MenuItemSprite::showImages() {
  Node* shown = getShownImage();
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setVisible(image == shown);
  }
}

}  // namespace engine
