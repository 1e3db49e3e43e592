#pragma once
// Finding a node of the running scene as a script names it, and where a finger
// touches it.
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Tags from `scene` down. A node without a tag cannot be named, so a path passes
// through it: each tag names the nodes with that tag below the one before, reached
// through untagged nodes only. Where a tag names several, the one shown (visible in
// its tree) is taken when it is the only one shown. Null when a tag names none or
// too many; `missing` then says which and where.
engine::Node* nodeAtTagPath(engine::Node& scene, const std::vector<int>& tags,
                            std::string& missing);
// "5/12/3".
std::string tagPathText(const std::vector<int>& tags);
// The centre of the node's content, in world (design) coordinates.
engine::Vec2 touchPointOf(const engine::Node& node);
