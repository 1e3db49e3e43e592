#pragma once
// Fades its node in to full opacity.
#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
