#include "basecamp/Basecamp_Home.h"

bool Basecamp_Home::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  return true;
}

Basecamp_Home* Basecamp_Home::create() { return engine::createAndInit<Basecamp_Home>(); }
