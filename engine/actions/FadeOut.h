#pragma once
// Fades its node out to full transparency.
#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
