#pragma once
// A full-window node that screens build on. It keeps whether it takes touches and the
// back key; the touch and keypad dispatchers read these flags when they dispatch.
//
// Touches: a layer whose touch is on, that is running and visible (with its
// ancestors) is offered touches one by one by the touch dispatcher, in the order of
// its touch priority (lower first) and then from the top of the scene graph down.
// A layer that claims a touch (onTouchBegan returns true) gets its moves, end or
// cancel; a swallowing layer that claims it keeps it from the handlers after it.
#include "engine/scene/Node.h"

namespace engine {

class Touch;

class Layer : public Node {
 public:
  // Public for createAndInit; build nodes with create().
  Layer();
  ~Layer() override;
  static Layer* create();
  bool init() override;

  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority) { touchPriority_ = priority; }
  int getTouchPriority() const { return touchPriority_; }
  void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
  bool isSwallowsTouches() const { return swallowsTouches_; }

  // Whether this layer claims the touch; a plain layer claims every touch offered.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* /*touch*/) {}
  virtual void onTouchEnded(Touch* /*touch*/) {}
  virtual void onTouchCancelled(Touch* /*touch*/) {}

  virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
  bool isKeypadEnabled() const { return keypadEnabled_; }
  // The back key: true when this layer acted on it, which ends the press's dispatch.
  virtual bool keyBackClicked() { return false; }

 private:
  bool touchEnabled_ = false;
  int touchPriority_ = 0;
  bool swallowsTouches_ = false;
  bool keypadEnabled_ = false;
};

}  // namespace engine
