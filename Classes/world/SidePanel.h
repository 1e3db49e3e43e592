#pragma once
// What the world screens' side panels share: a panel's frame hangs from the top corner
// of its side (side 0 the left edge, any other the right edge), slides in over 0.5 s
// with an exponential ease-out and back out over 0.5 s with an exponential ease-in;
// its buttons are the common button with a text picture, standing on their point.
#include "engine/scene/MenuItem.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
struct Vec2;
}  // namespace engine

class SidePanel {
 public:
  static constexpr float kSeconds = 0.5f;

  // Anchors the frame on its side and puts it just off the screen.
  static void placeOut(engine::Node* frame, int side);
  static void slideIn(engine::Node* frame, int side, float delay);
  static void slideOut(engine::Node* frame, int side, float delay);
  // The common button with the language's `textPicture`, anchored at its bottom
  // centre, added to `menu`.
  static engine::MenuItemSprite* addButton(engine::Menu* menu, const char* textPicture,
                                           const engine::Vec2& position, float scale,
                                           engine::MenuItem::Callback callback);
};
