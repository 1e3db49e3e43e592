#pragma once
// Multiplies its node's scale by the given factors.
#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float duration, float factorX, float factorY)
      : ScaleTo(duration, 1.0f, 1.0f), factorX_(factorX), factorY_(factorY) {}
  float factorX_;
  float factorY_;
};

}  // namespace engine
