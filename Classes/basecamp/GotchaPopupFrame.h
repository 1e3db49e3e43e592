#pragma once
// What every popup of the capsule house stands in: a dim layer over the 640-wide design
// space (scaled to the window), the framed panel at its centre and a button menu whose
// buttons are placed from the panel's centre.
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
}  // namespace engine

class GotchaPopupFrame {
 public:
  // Adds the dim layer with the panel `frameName` of `frameWidth` to `owner`.
  GotchaPopupFrame(engine::Node* owner, const std::string& frameName, float frameWidth);

  // A picture button at `offset` from the panel's centre, pressed and disabled looks
  // tinted; the picture in the player's language when `localised`.
  engine::MenuItemSprite* addButton(const std::string& picture, bool localised,
                                    const engine::Vec2& offset, int tag,
                                    const engine::MenuItem::Callback& callback);

  engine::LayerColor* dim() const { return dim_; }
  engine::Node* frame() const { return frame_; }
  engine::Menu* menu() const { return menu_; }

 private:
  engine::LayerColor* dim_ = nullptr;
  engine::Node* frame_ = nullptr;
  engine::Menu* menu_ = nullptr;
};
