/*
 * Flattens a node tree into a list of shapes by a depth-first walk. The entry function works out
 * the scale and the layer to mark, then the walk takes each node's corners through its world
 * transform to surface pixels and appends it ahead of its children.
 */
#include "Wireframe.h"

#include "engine/base/AffineTransform.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"

namespace {

struct Walk {
  engine::Size scale;  // surface pixels per design point
  float height;
  const engine::Node* currentLayer;
  std::vector<WireframeShape> shapes;

  engine::Vec2 toSurface(const engine::Vec2& world) const {
    // World y grows upwards, surface y downwards: at height 600 and scale 0.5, world y 200 becomes
    // 600 - 100 = 500.
    return engine::Vec2(world.x * scale.width, height - world.y * scale.height);
  }

  void visit(const engine::Node& node, int depth) {
    // Returning here leaves out the children too, even those visible in themselves.
    if (!node.isVisible()) return;
    WireframeShape shape;
    shape.depth = depth;
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
      shape.kind = WireframeShape::Kind::Label;
      shape.text = label->getString();
      shape.color = label->getColor();
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
               sprite && !sprite->getTextureName().empty()) {
      shape.kind = WireframeShape::Kind::Picture;
      shape.text = sprite->getTextureName();
    } else if (&node == currentLayer) {
      shape.kind = WireframeShape::Kind::CurrentLayer;
    }
    const engine::AffineTransform toWorld = node.getNodeToWorldTransform();
    const engine::Size& size = node.getContentSize();
    const engine::Vec2 content[4] = {
        {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    for (int i = 0; i < 4; ++i) shape.corners[i] = toSurface(toWorld.apply(content[i]));
    shapes.push_back(shape);
    for (const engine::Node* child : node.getChildren()) visit(*child, depth + 1);
  }
};

}  // namespace

std::vector<WireframeShape> wireframeOf(const engine::Node& scene, const engine::Size& designSize,
                                        int width, int height) {
  Walk walk;
  walk.scale = engine::Size(width / designSize.width, height / designSize.height);
  walk.height = static_cast<float>(height);
  auto* common = dynamic_cast<const CommonScene*>(&scene);
  // Null for a scene of another type; no node's address equals it, so no shape is marked.
  walk.currentLayer = common ? common->getCurrentLayer() : nullptr;
  walk.visit(scene, 0);
  return walk.shapes;
}
