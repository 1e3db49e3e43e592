#pragma once
// A full-window node that screens build on. It keeps whether it takes touches and the
// back key; the input layer reads these flags when it dispatches.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
 public:
  // Public for createAndInit; build nodes with create().
  Layer();
  static Layer* create();
  bool init() override;

  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
  bool isKeypadEnabled() const { return keypadEnabled_; }

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

}  // namespace engine
