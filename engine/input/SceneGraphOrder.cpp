/*
 * Walks the running scene depth first in drawing order and reverses the result, which gives input
 * its topmost-first order. The returned pointers are not retained.
 */
#include "engine/input/SceneGraphOrder.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

void collectInDrawOrder(Node* node, const std::function<bool(const Layer&)>& accept,
                        std::vector<Layer*>& out) {
  const auto& children = node->getChildren();
  // The split relies on children being sorted by z-order. With children at -1, 0 and 2 the order
  // is -1, the node, 0, 2, and reversed 2, 0, the node, -1.
  auto firstOver = std::find_if(children.begin(), children.end(),
                                [](const Node* child) { return child->getLocalZOrder() >= 0; });
  for (auto it = children.begin(); it != firstOver; ++it) collectInDrawOrder(*it, accept, out);
  // The filter decides on this node alone; children of a rejected layer are still visited.
  if (auto* layer = dynamic_cast<Layer*>(node); layer && accept(*layer)) out.push_back(layer);
  for (auto it = firstOver; it != children.end(); ++it) collectInDrawOrder(*it, accept, out);
}

}  // namespace

std::vector<Layer*> layersTopmostFirst(const std::function<bool(const Layer&)>& accept) {
  std::vector<Layer*> layers;
  if (Node* scene = Director::getInstance()->getRunningScene()) {
    collectInDrawOrder(scene, accept, layers);
  }
  std::reverse(layers.begin(), layers.end());
  return layers;
}

}  // namespace engine
