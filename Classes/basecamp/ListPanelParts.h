#pragma once
// What the shared monster and rune lists build alike: a root over the window in design
// points with the list's panel at its right edge, a grid whose hidden boxes are parked
// off it, and the way up to the two-half window that holds the list.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Sprite;
}  // namespace engine
class CommonTwoFrameLayer;
class ScrollLayer;

namespace listpanel {

// Where a box that does not show waits.
constexpr float kOffGrid = -100.0f;

// A clear layer 640 points wide and as high as the window in those points, scaled to
// the window, added to `list`; null when it cannot be made.
engine::LayerColor* addRoot(engine::Node* list);
// "inventory_panel_2.png" at the root's right edge (10 points in), halfway up.
engine::Sprite* addPanel(engine::LayerColor* root);
// The vertical list, `height` points high, its bottom `lift` points above the panel's
// centre (below it when negative), added to the root; null when it cannot be made.
ScrollLayer* addScroll(engine::LayerColor* root, const engine::Sprite* panel, float lift,
                       float height);
// The empty "shown of room" count near the panel's top left.
engine::LabelAtlas* addCountLabel(engine::Sprite* panel);

// What a touch on the panel's frame means. The panel has two tabs at its top left, one
// of them the list's own, and a close corner at its top right.
enum class Spot { None, Close, OwnTab, OtherTab };
Spot spotOnPanel(const engine::Sprite* panel, const engine::Vec2& world, int ownTab);

// The two-half window two levels above a list; null elsewhere.
CommonTwoFrameLayer* ownerOf(const engine::Node* list);
// Whether a point in a node's own space lies within its size.
bool holds(const engine::Node* node, const engine::Vec2& local);
// Whether a box is placed in the grid (not parked off it).
bool isPlaced(const engine::Node* node);

// The first placed box under a world point, of boxes that are children of `content`.
template <class Box>
Box* placedBoxAt(const std::vector<Box*>& boxes, const engine::Node* content,
                 const engine::Vec2& world) {
  const engine::Vec2 local = content->convertToNodeSpace(world);
  for (Box* box : boxes) {
    if (isPlaced(box) && box->getBoundingBox().containsPoint(local)) return box;
  }
  return nullptr;
}

}  // namespace listpanel
