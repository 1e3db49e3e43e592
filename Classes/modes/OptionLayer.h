#pragma once
// The settings board, opened from the hub's bottom row. For now it is the board with
// its close icon; its switches and buttons come with the settings screen.
#include "framework/CommonFrame2Layer.h"

class OptionLayer : public CommonFrame2Layer {
 public:
  // Public for createAndInit; build it with create().
  OptionLayer() = default;
  static OptionLayer* create();
  void drawFrame() override {}
};
