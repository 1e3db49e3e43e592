#pragma once
// Moves its node by an offset in `jumps` parabolic hops of the given height.
#include "engine/actions/MoveBy.h"

namespace engine {

class JumpBy : public MoveBy {
 public:
  static JumpBy* create(float duration, const Vec2& offset, float height, int jumps);

 protected:
  JumpBy(float duration, const Vec2& offset, float height, int jumps)
      : MoveBy(duration, offset), height_(height), jumps_(jumps) {}
  Vec2 offsetAt(float progress) const override;

 private:
  float height_;
  int jumps_;
};

}  // namespace engine
