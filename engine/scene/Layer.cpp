#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer::Layer() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
