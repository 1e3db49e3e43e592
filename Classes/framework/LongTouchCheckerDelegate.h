#pragma once
// The owner of a long press: told when a press held on one of its items is long enough.
class LongTouchCheckerDelegate {
 public:
  // A delegate that goes away takes its pending long press with it.
  virtual ~LongTouchCheckerDelegate();
  virtual void touchCheckDetect() = 0;
};
