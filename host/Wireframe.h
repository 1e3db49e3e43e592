#pragma once
// What a wireframe picture of a screen shows, taken from its node tree: for every
// visible node its content rectangle in its world transform (four corners, so a
// rotated node stays rotated), a picture's file name, a label's text and colour, and
// which node is the scene's current layer. Corners are in surface pixels, y down.
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

struct WireframeShape {
  enum class Kind { Node, Picture, Label, CurrentLayer };
  Kind kind = Kind::Node;
  engine::Vec2 corners[4];  // bottom left, bottom right, top right, top left of the content
  std::string text;         // a picture's file name or a label's text
  engine::Color3B color;    // a label's colour
  int depth = 0;            // 0 for the scene
};

// The shapes of `scene`'s visible nodes in drawing order, scaled from the design
// size to a surface of `width` x `height` pixels.
std::vector<WireframeShape> wireframeOf(const engine::Node& scene, const engine::Size& designSize,
                                        int width, int height);
