#include "modes/Basecamp_guild.h"

bool Basecamp_guild::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  return true;
}

Basecamp_guild* Basecamp_guild::create(bool afterMatch) {
  Basecamp_guild* window = engine::createAndInit<Basecamp_guild>();
  if (window) window->m_afterMatch = afterMatch;
  return window;
}
