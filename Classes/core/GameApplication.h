#pragma once
// The application delegate: display set-up at launch, then the first scene;
// pauses and resumes the game as the activity goes to the background and back.
#include "engine/director/Application.h"

class GameApplication : public engine::Application {
 public:
  GameApplication();
  ~GameApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The design size for a frame: the height is fixed at 320 points on screens at
  // least 1.5 times as wide as high, otherwise the width is fixed at 480.
  struct DesignSize {
    float width;
    float height;
  };
  static DesignSize designSizeFor(float frameWidth, float frameHeight);
};
