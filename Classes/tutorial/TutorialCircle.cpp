/*
 * Keeps the spotlight in m_layer, whose being set is what makes show() return early until hide()
 * clears it.
 */
#include "tutorial/TutorialCircle.h"

#include "framework/HighLightLayer.h"

TutorialCircle::TutorialCircle() = default;

TutorialCircle::~TutorialCircle() = default;

void TutorialCircle::show(engine::Node* parent, const engine::Vec2& point, int zOrder,
                          float sizeFactor) {
  if (m_layer || !parent) return;
  HighLightLayer* layer = HighLightLayer::create();
  if (!layer) return;
  m_layer = layer;
  layer->setVisible(true);
  parent->addChild(layer, zOrder);
  layer->setTargetPos(point, sizeFactor);
}

void TutorialCircle::hide() {
  if (!m_layer) return;
  // A layer already taken from its parent is not faded, only forgotten.
  if (m_layer->getParent()) m_layer->hideLayer();
  m_layer = nullptr;
}
