#pragma once
// Scales its node to the given horizontal and vertical scale.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  ScaleTo(float duration, float scaleX, float scaleY)
      : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

  float startX_ = 1.0f;
  float startY_ = 1.0f;
  float endX_;
  float endY_;
};

}  // namespace engine
