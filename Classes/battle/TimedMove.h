#pragma once
// A move of something on the field (a fighter, a flying effect) over game time:
// where it is at any moment follows from where it started, where it goes, when it
// began and its easing, so the logic knows a position mid-move without a screen.
// The presentation shows the same move with the engine's actions of that easing.
#include "engine/base/Types.h"

struct TimedMove {
  enum Easing { Linear, EaseIn, EaseInOut };

  engine::Vec2 from;
  engine::Vec2 to;
  double start = 0.0;
  float seconds = 0.0f;
  Easing easing = Linear;
  float rate = 1.0f;

  // The place at game time `now`: `from` before the start, `to` once it is over.
  engine::Vec2 at(double now) const;
  bool isOver(double now) const { return now - start >= seconds; }
};
