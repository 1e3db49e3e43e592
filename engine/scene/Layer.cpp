#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer::Layer() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
  // A layer that dies while it holds a touch or a registration is never called again.
  TouchDispatcher::getInstance()->forget(this);
}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool Layer::onTouchBegan(Touch* /*touch*/) { return true; }

}  // namespace engine
