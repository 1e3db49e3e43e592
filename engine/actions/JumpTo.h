#pragma once
// Jumps its node to a position in `jumps` hops of the given height.
#include "engine/actions/JumpBy.h"

namespace engine {

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;

 private:
  JumpTo(float duration, const Vec2& position, float height, int jumps)
      : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
  Vec2 end_;
};

}  // namespace engine
