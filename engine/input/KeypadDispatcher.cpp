/*
 * Offers one back press to a list of layers gathered up front, stopping at the first that reports
 * it handled; layers that become eligible during the dispatch wait for the next press.
 */
#include "engine/input/KeypadDispatcher.h"

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/SceneGraphOrder.h"
#include "engine/scene/Layer.h"

namespace engine {

KeypadDispatcher* KeypadDispatcher::getInstance() {
  static KeypadDispatcher* dispatcher = new KeypadDispatcher();
  return dispatcher;
}

bool KeypadDispatcher::dispatchBackClicked() {
  const std::vector<Layer*> layers = layersTopmostFirst(
      [](const Layer& layer) { return layer.isKeypadEnabled() && layer.isRunning(); });
  // Held alive: a handler may close (and so release) a layer after it.
  std::vector<RefPtr<Layer>> alive(layers.begin(), layers.end());
  for (const RefPtr<Layer>& layer : alive) {
    // Checked again because a handler called earlier in this loop may have stopped a layer or
    // switched its key handling off.
    if (!layer->isRunning() || !layer->isKeypadEnabled()) continue;
    if (layer->keyBackClicked()) return true;
  }
  return false;
}

}  // namespace engine
