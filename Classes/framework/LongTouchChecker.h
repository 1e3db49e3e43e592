#pragma once
// The long-press detector shared by every list: a press begun with touchCheckBegin
// fires its delegate once it has been held for more than 0.4 s, ticking every 0.1 s;
// a real move, the touch's end or the delegate leaving the stage cancels it. It lives
// under the running scene (every base scene attaches it when it enters the stage) so
// that its timer runs there.
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Touch;
}
class LongTouchCheckerDelegate;

class LongTouchChecker : public engine::Node {
 public:
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kTickSeconds = 0.1f;
  // Touches pressing harder than this fire at the next tick.
  static constexpr float kForcePressure = 3.0f;

  // Created on first use; lives for the whole run.
  static LongTouchChecker* sharedDirector();
  // The instance when one was made; null otherwise.
  static LongTouchChecker* existing();

  // Moves the checker under `layer`.
  void addTo(engine::Node* layer);

  // Starts a check for `delegate` with two values it reads back when it fires.
  void touchCheckBegin(LongTouchCheckerDelegate* delegate, int value, int value2);
  // A step of the first touch with |dx + dy| of 2 points or more cancels the check.
  void touchCheckMoved(const std::vector<engine::Touch*>& touches);
  void touchCheckEnded();
  void touchCheckClear();
  // The pending press fires at the next tick.
  void forceEndTimer();

  LongTouchCheckerDelegate* getDelegate() const { return m_delegate; }
  int getCheckValue() const { return m_checkValue; }
  int getCheckValue2() const { return m_checkValue2; }
  bool isChecking() const { return m_delegate != nullptr; }

  void onExit() override;

 private:
  LongTouchChecker() = default;
  void tick(float dt);

  LongTouchCheckerDelegate* m_delegate = nullptr;
  float m_elapsed = 0;
  int m_checkValue = 0;
  int m_checkValue2 = 0;
};
