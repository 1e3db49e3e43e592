#pragma once
// A scene's node tree as JSON, for who drives the host from a script and checks what
// a screen shows. Each node: its "class", "tag" (-1: none), "position" in its
// parent, content "size", own "visible" flag, "centre" in world (design)
// coordinates (where a tap on it touches), a label's "text", and its "children" in
// drawing order. Hidden subtrees are listed too.
#include <json/value.h>

namespace engine {
class Node;
}

Json::Value nodeTreeOf(const engine::Node& root);
