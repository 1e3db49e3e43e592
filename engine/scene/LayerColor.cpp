/*
 * Builds a layer whose colour and opacity come from one Color4B, either window-sized or of a given
 * size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  return autoreleasedOrNull(layer,
                            layer->initWithColor(color, Director::getInstance()->getWinSize()));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  return autoreleasedOrNull(layer, layer->initWithColor(color, Size(width, height)));
}

bool LayerColor::initWithColor(const Color4B& color, const Size& size) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  // Has to follow Layer::init, which sets the window size and would otherwise overwrite the
  // requested one.
  setContentSize(size);
  return true;
}

}  // namespace engine
