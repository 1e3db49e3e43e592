/*
 * Takes a boss gauge over from its former parent and times its closing effects: the drop after one
 * second, the result text and damage share after two, and aniEnd after three. A win and a loss run
 * the same sequence.
 */
#include "battle/RaidResultLayer.h"

#include "engine/actions/Actions.h"

RaidResultLayer* RaidResultLayer::create(int type, RaidBossGaugeLayer* gauge) {
  auto* layer = new RaidResultLayer();
  return engine::autoreleasedOrNull(layer, layer->initWithType(type, gauge));
}

bool RaidResultLayer::initWithType(int type, RaidBossGaugeLayer* gauge) {
  if (!ModeResultLayer::initWithType(type)) return false;
  gauge_ = gauge;
  if (gauge) {
    // The gauge lets go of the boss before it changes parents, and gauge_ already holds a
    // reference, so removeFromParent cannot destroy it.
    gauge->releaseBoss();
    gauge->removeFromParent();
    addChild(gauge, 2);
  }
  return true;
}

void RaidResultLayer::drawFrame() {
  if (type_ == 0) {
    setWinFrame();
  } else {
    setLoseFrame();
  }
}

void RaidResultLayer::setWinFrame() {
  RaidBossGaugeLayer* gauge = gauge_.get();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f), engine::CallFunc::create([gauge] {
        if (gauge) gauge->resultSfx();
      }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this, gauge] {
        resultTextAni("raid");
        if (gauge) gauge->resultSfx2();
      }),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { aniEnd(); })));
}
