#pragma once
// Moves its node by an offset. Moves that run together on one node add up: each
// follows the position changes the others make.
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& offset);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  MoveBy(float duration, const Vec2& offset) : ActionInterval(duration), offset_(offset) {}
  // Where the node stands at `progress`, relative to its start.
  virtual Vec2 offsetAt(float progress) const { return offset_ * progress; }

  Vec2 offset_;

 private:
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
