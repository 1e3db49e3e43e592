#pragma once
// What the world screens' side panels share: a panel's frame hangs from the top corner
// of its side (side 0 the left edge, any other the right edge), slides in over 0.5 s
// with an exponential ease-out and back out over 0.5 s with an exponential ease-in;
// its buttons are the common button with a text picture, standing on their point; its
// list scrolls its rows from the top down.
#include <vector>

#include "engine/scene/MenuItem.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
struct Vec2;
}  // namespace engine
class ScrollLayer;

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

  // Where a panel's list stands on its frame: `x` from the left, its bottom `rise` above
  // the screen's bottom, `width` wide and `shorter` less high than the screen.
  struct ListPlace {
    float x;
    float rise;
    float width;
    float shorter;
  };
  // The list on `frame` with `rows` stacked from the top, `pitch` apart; its content is
  // at least as high as the view.
  static ScrollLayer* addList(engine::Node* frame, const ListPlace& place,
                              const std::vector<engine::Node*>& rows, float pitch);
};
