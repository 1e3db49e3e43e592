/*
 * Turns a node and its subtree into nested JSON by recursion, so the call depth follows the
 * tree's. It only reads the nodes, and takes class names and tap points from the same helpers as
 * script taps.
 */
#include "NodeTreeDump.h"

#include "NodeClassName.h"
#include "NodeLookup.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"

namespace {

Json::Value point(const engine::Vec2& at) {
  Json::Value value(Json::objectValue);
  value["x"] = at.x;
  value["y"] = at.y;
  return value;
}

}  // namespace

Json::Value nodeTreeOf(const engine::Node& root) {
  Json::Value node(Json::objectValue);
  node["class"] = className(&root);
  node["tag"] = root.getTag();
  node["position"] = point(root.getPosition());
  node["size"]["width"] = root.getContentSize().width;
  node["size"]["height"] = root.getContentSize().height;
  node["visible"] = root.isVisible();
  node["centre"] = point(touchPointOf(root));
  if (auto* label = dynamic_cast<const engine::Label*>(&root)) {
    node["text"] = label->getString();
  } else if (auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&root)) {
    node["text"] = atlas->getString();
  }
  // Assigning the array first makes a leaf's children an empty list rather than a missing key.
  Json::Value& children = node["children"] = Json::Value(Json::arrayValue);
  for (const engine::Node* child : root.getChildren()) children.append(nodeTreeOf(*child));
  return node;
}
