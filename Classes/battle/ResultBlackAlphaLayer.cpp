#include "battle/ResultBlackAlphaLayer.h"

#include "engine/director/Director.h"

ResultBlackAlphaLayer* ResultBlackAlphaLayer::create() {
  auto* layer = new ResultBlackAlphaLayer();
  return engine::autoreleasedOrNull(
      layer, layer->initWithColor(engine::Color4B(0, 0, 0, kOpacity),
                                  engine::Director::getInstance()->getWinSize()));
}

bool ResultBlackAlphaLayer::onTouchBegan(engine::Touch*) {
  if (onTouch_) onTouch_();
  return true;
}
