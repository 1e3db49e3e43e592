#pragma once
// The layers of the running scene from the top of what is shown down: the order in
// which a renderer would draw them, reversed (children below z-order 0 under their
// parent, the others over it, later arrivals over earlier ones).
#include <functional>
#include <vector>

namespace engine {

class Layer;

// Layers of the director's running scene that pass `accept`, topmost first.
std::vector<Layer*> layersTopmostFirst(const std::function<bool(const Layer&)>& accept);

}  // namespace engine
