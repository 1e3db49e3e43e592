#pragma once
// A node's class as its dynamic C++ type names it: "Scene_Title", "engine::Label".
#include <string>

namespace engine {
class Node;
}

// "none" for no node.
std::string className(const engine::Node* node);
