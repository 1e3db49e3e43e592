#pragma once
// The laboratory, opened from the hub's laboratory building. For now it is the bare
// window frame with its close button; its tabs come with the laboratory's screens.
#include "framework/CommonFrameLayer.h"

class Basecamp_Lab : public CommonFrameLayer {
 public:
  // Public for createAndInit; build it with create().
  Basecamp_Lab() = default;
  bool init() override;
  static Basecamp_Lab* create();
};
