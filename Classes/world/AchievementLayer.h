#pragma once
// The achievements board, opened from the hub's bottom row. For now it is the board
// with its close icon; its group boxes come with the achievements screen.
#include "framework/CommonFrame2Layer.h"

class AchievementLayer : public CommonFrame2Layer {
 public:
  // Public for createAndInit; build it with create().
  AchievementLayer() = default;
  static AchievementLayer* create();
  void drawFrame() override {}
};
