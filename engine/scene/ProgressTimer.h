#pragma once
// Shows part of a sprite by a percentage: a bar that grows from its midpoint along the
// directions of its change rate ((1, 0) with midpoint (0, y) grows from the left).
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Null without a sprite. Starts as a bar at 0 percent, midpoint (0.5, 0.5), change
  // rate (1, 1).
  static ProgressTimer* create(Sprite* sprite);

  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }

  // Clamped to 0 .. 100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }

  // The part of the sprite a bar shows, in the sprite's own points.
  Rect getShownRect() const;

 private:
  ProgressTimer() = default;
  bool initWithSprite(Sprite* sprite);

  RefPtr<Sprite> sprite_;
  Type type_ = Type::BAR;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.0f, 1.0f};
  float percentage_ = 0.0f;
};

}  // namespace engine
