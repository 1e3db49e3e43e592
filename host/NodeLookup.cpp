/*
 * Walks a path of tags down a scene, resolving one tag at a time: the node settled for one tag
 * becomes the root for the search of the next. A tag must come down to a single node, otherwise
 * the walk stops with a text telling the tag, the path above it and how many matched. An empty
 * path gives the scene itself.
 */
#include "NodeLookup.h"

#include <deque>

#include "engine/scene/Node.h"

namespace {

// The nodes tagged `tag` below `parent`, through untagged nodes, nearest first.
std::vector<engine::Node*> taggedBelow(const engine::Node& parent, int tag) {
  std::vector<engine::Node*> found;
  std::deque<const engine::Node*> open = {&parent};
  while (!open.empty()) {
    const engine::Node* node = open.front();
    open.pop_front();
    for (engine::Node* child : node->getChildren()) {
      // A match is not searched further, so a node tagged 5 inside another tagged 5 is not
      // counted; a node with a different tag closes its branch.
      if (child->getTag() == tag) {
        found.push_back(child);
      } else if (child->getTag() == engine::Node::kInvalidTag) {
        open.push_back(child);
      }
    }
  }
  return found;
}

}  // namespace

engine::Node* nodeAtTagPath(engine::Node& scene, const std::vector<int>& tags,
                            std::string& missing) {
  engine::Node* node = &scene;
  for (size_t i = 0; i < tags.size(); ++i) {
    const std::vector<int> above(tags.begin(), tags.begin() + static_cast<long>(i));
    const std::string where = above.empty() ? std::string("the scene") : tagPathText(above);
    std::vector<engine::Node*> found = taggedBelow(*node, tags[i]);
    std::vector<engine::Node*> shown;
    for (engine::Node* candidate : found) {
      if (candidate->isVisibleInTree()) shown.push_back(candidate);
    }
    // Three found with one shown gives that one; two shown stay ambiguous. A single hidden match
    // is still returned, so callers test visibility themselves.
    if (found.size() > 1 && shown.size() == 1) found = shown;
    if (found.size() != 1) {
      missing = "tag " + std::to_string(tags[i]) + " names " +
                (found.empty() ? "no node under " + where
                               : std::to_string(found.size()) + " nodes under " + where + ", " +
                                     std::to_string(shown.size()) + " of them shown");
      return nullptr;
    }
    node = found.front();
  }
  return node;
}

std::string tagPathText(const std::vector<int>& tags) {
  std::string text;
  for (int tag : tags) {
    if (!text.empty()) text += '/';
    text += std::to_string(tag);
  }
  return text;
}

engine::Vec2 touchPointOf(const engine::Node& node) {
  const engine::Size& size = node.getContentSize();
  return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
