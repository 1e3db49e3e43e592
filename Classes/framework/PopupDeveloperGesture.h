#pragma once
// The developer gesture of popups: ten taps, each in one of the two left corner squares
// of the window (50 by 50 points), in a fixed order. A tap on the wrong corner or
// anywhere else starts over.
#include "engine/base/Types.h"

class PopupDeveloperGesture {
 public:
  static constexpr int kTapCount = 10;
  static constexpr float kCornerEdge = 50.0f;

  // Feeds one tap in window points; true when it completes the gesture.
  bool feed(const engine::Vec2& point, const engine::Size& window);
  int getStep() const { return m_step; }

 private:
  int m_step = 0;
};
