/*
 * Puts up the outcome animation and then runs one timed sequence of texts that ends in aniEnd.
 * Winning and losing share the sequence; type_ only decides what resultTextAni2 is told.
 */
#include "battle/TowerResultLayer.h"

#include "engine/actions/Actions.h"

TowerResultLayer* TowerResultLayer::create(int type) {
  auto* layer = new TowerResultLayer();
  return engine::autoreleasedOrNull(layer, layer->initWithType(type));
}

void TowerResultLayer::drawFrame() {
  addOutcomeAnimation();
  if (type_ == 0) {
    setWinFrame();
  } else {
    setLoseFrame();
  }
}

// The outcome only changes the skin of the outcome animation.
void TowerResultLayer::setWinFrame() {
  // The delays add up: the first text comes at 0.2 s, the second at 1.2 s and the end at 2.2 s.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f),
      engine::CallFunc::create([this] { resultTextAni("battle"); }),
      engine::DelayTime::create(1.0f),
      engine::CallFunc::create([this] { resultTextAni2(type_ == 0); }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { aniEnd(); })));
}
