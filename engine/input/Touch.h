#pragma once
// One finger on the screen, in window points: where it is, where it was at the last
// event and where it went down.
#include "engine/base/Types.h"

namespace engine {

class Touch {
 public:
  Touch(int id, const Vec2& point) : id_(id), location_(point), previous_(point), start_(point) {}

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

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
};

}  // namespace engine
