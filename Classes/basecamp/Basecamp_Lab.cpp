#include "basecamp/Basecamp_Lab.h"

bool Basecamp_Lab::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  return true;
}

Basecamp_Lab* Basecamp_Lab::create() { return engine::createAndInit<Basecamp_Lab>(); }
