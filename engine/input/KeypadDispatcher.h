#pragma once
// Hands the back key to the layers of the running scene whose back-key handling is on
// and that run, from the top of the scene graph down, until one acts on it. So one
// press closes one thing: a popup above a window takes it before the window, a window
// before its scene. Main thread only.
namespace engine {

class KeypadDispatcher {
 public:
  static KeypadDispatcher* getInstance();
  // Whether a layer acted on the press.
  bool dispatchBackClicked();

 private:
  KeypadDispatcher() = default;
};

}  // namespace engine
