#pragma once
// Tints its node from its colour to the given one.
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

  Color3B start_;
  Color3B end_;
};

}  // namespace engine
