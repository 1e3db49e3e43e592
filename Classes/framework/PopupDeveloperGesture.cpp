/*
 * Matches taps one by one against a fixed corner sequence, keeping just the index of the next
 * expected tap between calls.
 */
#include "framework/PopupDeveloperGesture.h"

namespace {

enum class Corner { None, Bottom, Top };

// The order of the ten taps: a setting of this build.
constexpr Corner kSequence[PopupDeveloperGesture::kTapCount] = {
    Corner::Bottom, Corner::Bottom, Corner::Top, Corner::Top,    Corner::Bottom,
    Corner::Top,    Corner::Bottom, Corner::Top, Corner::Bottom, Corner::Bottom};

Corner cornerOf(const engine::Vec2& point, const engine::Size& window) {
  if (point.x >= PopupDeveloperGesture::kCornerEdge) return Corner::None;
  if (point.y < PopupDeveloperGesture::kCornerEdge) return Corner::Bottom;
  if (point.y > window.height - PopupDeveloperGesture::kCornerEdge) return Corner::Top;
  return Corner::None;
}

}  // namespace

bool PopupDeveloperGesture::feed(const engine::Vec2& point, const engine::Size& window) {
  // The wrong tap is not counted as a new first one: a Bottom tap at step 2, where Top is due,
  // sets the step to 0 and is used up.
  if (cornerOf(point, window) != kSequence[m_step]) {
    m_step = 0;
    return false;
  }
  if (++m_step < kTapCount) return false;
  m_step = 0;
  return true;
}
