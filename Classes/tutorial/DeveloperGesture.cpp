/*
 * Counts taps in a row inside the corner square; a tap elsewhere drops the count to zero.
 */
#include "tutorial/DeveloperGesture.h"

bool DeveloperGesture::tap(const engine::Vec2& point, const engine::Size& window) {
  const bool inCorner =
      point.x >= window.width - kCornerSize && point.y >= window.height - kCornerSize;
  m_taps = inCorner ? m_taps + 1 : 0;
  if (m_taps < kTaps) return false;
  m_taps = 0;
  return true;
}
