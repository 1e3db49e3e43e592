#pragma once
// The monster house, opened from the hub's house building. For now it is the bare
// window frame with its close button; its tabs come with the house's own screens.
#include "framework/CommonFrameLayer.h"

class Basecamp_Home : public CommonFrameLayer {
 public:
  // Public for createAndInit; build it with create().
  Basecamp_Home() = default;
  bool init() override;
  static Basecamp_Home* create();
};
