/*
 * Swaps a node's parent while holding a reference to it.
 */
#include "framework/Reparent.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

void reparentNode(engine::Node* node, engine::Node* parent, int zOrder) {
  if (!node || !parent || node->getParent() == parent) return;
  // The old parent's reference may be the last one.
  engine::RefPtr<engine::Node> keep(node);
  node->removeFromParentAndCleanup(false);
  parent->addChild(node, zOrder);
}
