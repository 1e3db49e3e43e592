#pragma once
// Fades the outgoing scene to a colour over the first half, then the colour away to the
// incoming scene over the second. The curtain's opacity tells how far it has come.
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
 public:
  // Null when `scene` is null.
  static TransitionFade* create(float duration, Node* scene,
                                const Color3B& color = Color3B(0, 0, 0));

  LayerColor* getCurtain() const { return curtain_; }

 protected:
  void onProgress(float progress) override;

 private:
  TransitionFade() = default;
  bool initWithColor(float duration, Node* scene, const Color3B& color);

  LayerColor* curtain_ = nullptr;
};

}  // namespace engine
