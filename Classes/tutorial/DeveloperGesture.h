#pragma once
// The hidden tap gesture of the tutorial hub: five taps in a row in the window's top
// right corner. Only a build with TROVASK_DEVELOPER_GESTURE acts on it (it opens the
// settings board); a release build counts it and opens nothing.
#include "engine/base/Types.h"

class DeveloperGesture {
 public:
  static constexpr int kTaps = 5;
  static constexpr float kCornerSize = 80.0f;
#ifdef TROVASK_DEVELOPER_GESTURE
  static constexpr bool kEnabled = true;
#else
  static constexpr bool kEnabled = false;
#endif

  // One tap at `point` of a window of `window` size; true when it completes the gesture,
  // which then starts again.
  bool tap(const engine::Vec2& point, const engine::Size& window);
  int getProgress() const { return m_taps; }

 private:
  int m_taps = 0;
};
