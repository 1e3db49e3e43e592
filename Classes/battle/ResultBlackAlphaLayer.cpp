/*
 * Makes a window-sized translucent black layer that claims touches by returning true from
 * onTouchBegan, whether or not a handler is set, and runs the handler when there is one.
 */
#include "battle/ResultBlackAlphaLayer.h"

#include "engine/director/Director.h"

ResultBlackAlphaLayer* ResultBlackAlphaLayer::create() {
  auto* layer = new ResultBlackAlphaLayer();
  return engine::autoreleasedOrNull(
      layer, layer->initWithColor(engine::Color4B(0, 0, 0, kOpacity),
                                  engine::Director::getInstance()->getWinSize()));
}

bool ResultBlackAlphaLayer::onTouchBegan(engine::Touch*) {
  // The handler may replace itself: it runs from a copy.
  if (std::function<void()> handler = onTouch_) handler();
  return true;
}
