#pragma once
// Moves its node to a position.
#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
  Vec2 end_;
};

}  // namespace engine
