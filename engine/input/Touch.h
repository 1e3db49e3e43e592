#pragma once
// One finger on the screen, in window points: where it is, where it was at the last
// event and where it went down, and how hard it presses (0 where the device does not
// measure pressure).
#include "engine/base/Types.h"

namespace engine {

class Touch {
 public:
  Touch(int id, const Vec2& point, float force = 0.0f)
      : id_(id), location_(point), previous_(point), start_(point), force_(force) {}

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  float getForce() const { return force_; }
  void setForce(float force) { force_ = force; }

  // The finger moved to `point`.
  void moveTo(const Vec2& point) {
    previous_ = location_;
    location_ = point;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
  float force_;
};

}  // namespace engine
