#pragma once
// Moves a node that lives for the whole run (busy indicator, popup stack, event
// layer) onto another parent, keeping its state, timers and actions.
namespace engine {
class Node;
}

void reparentNode(engine::Node* node, engine::Node* parent, int zOrder);
