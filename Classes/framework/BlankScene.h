#pragma once
// An empty scene: what a scene id builds until its subsystem registers its own scene.
// It has no back-key behaviour of its own.
#include "framework/CommonScene.h"

class BlankScene : public CommonScene {
 public:
  static BlankScene* scene();
  bool keyBackClicked() override { return false; }

 private:
  BlankScene() = default;
};
