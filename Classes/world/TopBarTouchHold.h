#pragma once
// One screen's raise of the top bar's touch-disable counter: raised at most once
// however often it is asked for, and lowered only when it was raised.
class TopBarTouchHold {
 public:
  void hold();
  void release();
  bool isHeld() const { return m_held; }

 private:
  bool m_held = false;
};
