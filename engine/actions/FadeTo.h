#pragma once
// Fades its node from its opacity to the given one.
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, GLubyte opacity);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  FadeTo(float duration, GLubyte opacity) : ActionInterval(duration), end_(opacity) {}

 private:
  GLubyte end_;
  GLubyte start_ = 255;
};

}  // namespace engine
