/*
 * Animates two children together: a black layer that fades and a circle that scales. setTargetPos
 * may be called again to move the light, and hideLayer ends the layer's use, since it removes
 * itself afterwards.
 */
#include "framework/HighLightLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kDimZOrder = 30;
constexpr int kSpotZOrder = 40;
constexpr float kSpotStartScale = 2.0f;
constexpr float kSeconds = 0.2f;
constexpr engine::GLubyte kDimmed = 128;

}  // namespace

HighLightLayer* HighLightLayer::create() { return engine::createAndInit<HighLightLayer>(); }

bool HighLightLayer::init() {
  if (!Layer::init()) return false;
  // Starts opaque, so the first setTargetPos fades from 255 down to 128.
  m_dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  m_spotSprite = engine::Sprite::create("mask_circle.png");
  if (!m_dimLayer || !m_spotSprite) return false;
  addChild(m_dimLayer, kDimZOrder);
  m_spotSprite->setAnchorPoint({0.5f, 0.5f});
  m_spotSprite->setScale(kSpotStartScale);
  addChild(m_spotSprite, kSpotZOrder);
  return true;
}

// The circle jumps to the point at once and only its scale is animated. Its blend adds source
// times destination to the destination, so a picture value of 0.3 under a mask value of 1 shows as
// 0.6.
void HighLightLayer::setTargetPos(const engine::Vec2& point, float scale) {
  m_dimLayer->stopAllActions();
  m_dimLayer->runAction(engine::FadeTo::create(kSeconds, kDimmed));
  m_spotSprite->stopAllActions();
  m_spotSprite->setPosition(point);
  m_spotSprite->runAction(engine::ScaleTo::create(kSeconds, scale));
  // Brightens the dimmed picture inside the circle.
  m_spotSprite->setBlendFunc({engine::GL_DST_COLOR, engine::GL_ONE});
}

void HighLightLayer::hideLayer() {
  m_dimLayer->stopAllActions();
  m_dimLayer->runAction(engine::FadeTo::create(kSeconds, 0));
  m_spotSprite->stopAllActions();
  m_spotSprite->runAction(engine::ScaleTo::create(kSeconds, 0));
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kSeconds), engine::RemoveSelf::create()));
}
