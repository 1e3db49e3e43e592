#pragma once
// A spotlight: the screen dimmed, with a bright circle over one point (the tutorial
// and the top bar point at a button this way).
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class HighLightLayer : public engine::Layer {
 public:
  // Public for createAndInit; build it with create().
  HighLightLayer() = default;
  bool init() override;
  static HighLightLayer* create();

  // Dims the screen to half and brings the circle to `point` at `scale`, over 0.2 s.
  void setTargetPos(const engine::Vec2& point, float scale);
  // Undoes the dimming and the circle over 0.2 s, then the layer removes itself.
  void hideLayer();

  engine::LayerColor* getDimLayer() const { return m_dimLayer; }
  engine::Sprite* getSpotSprite() const { return m_spotSprite; }

 private:
  engine::LayerColor* m_dimLayer = nullptr;
  engine::Sprite* m_spotSprite = nullptr;
};
