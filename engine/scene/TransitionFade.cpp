/*
 * Fades through a colour by changing nothing but the opacity of one curtain layer. initWithColor
 * adds the curtain as a child, fully transparent, before any onProgress call can reach it.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Node* scene, const Color3B& color) {
  auto* transition = new TransitionFade();
  return autoreleasedOrNull(transition, transition->initWithColor(duration, scene, color));
}

bool TransitionFade::initWithColor(float duration, Node* scene, const Color3B& color) {
  if (!initWithDuration(duration, scene)) return false;
  curtain_ = LayerColor::create(Color4B(color.r, color.g, color.b, 0));
  if (!curtain_) return false;
  addChild(curtain_);
  return true;
}

void TransitionFade::onProgress(float progress) {
  // Up to full cover at the half, then away again.
  const float cover = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
  // Progress 0.25 gives cover 0.5, and 127.5 rounds to 128; progress 0.5 takes the second branch
  // and gives the full 255.
  curtain_->setOpacity(static_cast<GLubyte>(std::lround(255.0f * cover)));
}

}  // namespace engine
