#pragma once
// A layer filled with one colour and opacity (a curtain or a dimmed background).
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // As large as the window.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

 protected:
  LayerColor() = default;
  bool initWithColor(const Color4B& color, const Size& size);
};

}  // namespace engine
