#pragma once
// The clean screen framework with a base scene on stage, for widgets that need a
// running scene (timers, actions, touches).
#include "FrameworkTest.h"

namespace frameworktest {

class RunningSceneTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene_ = TestScene::create();
    run(scene_);
  }
  TestScene* scene_ = nullptr;
};

}  // namespace frameworktest
