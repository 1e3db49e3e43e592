/*
 * One shared layer counts pending jobs. The first start registers it as a touch delegate, shows it
 * and spins the wheel; the end that brings the count back to 0 takes all three back. Starts and
 * ends therefore have to pair up, while addTo may carry the layer from parent to parent without
 * changing the count.
 */
#include "framework/DataLoadingIndicate.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/Reparent.h"

DataLoadingIndicate* DataLoadingIndicate::getInstance() {
  // Lives for the whole run; a scene holds it only while it is attached.
  static DataLoadingIndicate* instance = [] {
    DataLoadingIndicate* indicator = new DataLoadingIndicate();
    indicator->init();
    return indicator;
  }();
  return instance;
}

bool DataLoadingIndicate::init() {
  if (!Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_dimLayer = engine::LayerColor::create(engine::Color4B(10, 10, 10, 100));
  addChild(m_dimLayer);
  m_wheel = engine::Sprite::create("loading_circle_2.png");
  m_wheel->setPosition(window.width - 85, window.height - 60);
  addChild(m_wheel);
  engine::Sprite* caption = engine::Sprite::create("loading_load.png");
  caption->setAnchorPoint({1, 0.5f});
  caption->setPosition(window.width - 10, window.height - 61);
  addChild(caption);
  setVisible(false);
  return true;
}

void DataLoadingIndicate::startDataLoading(bool dim) {
  // With a job already pending only the count rises, so the delegate is not registered twice:
  // start, start, end leaves a count of 1 and the wheel still turning.
  if (++m_count > 1) return;
  engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, kTouchPriority, true);
  setVisible(true);
  m_dimLayer->setVisible(dim);
  spinWheel();
}

void DataLoadingIndicate::endDataLoading() {
  if (m_count <= 0) {
    engine::logWarning("DataLoadingIndicate::endDataLoading without a pending job");
    return;
  }
  if (--m_count > 0) return;
  engine::TouchDispatcher::getInstance()->removeDelegate(this);
  setVisible(false);
  m_wheel->stopAllActions();
}

void DataLoadingIndicate::addTo(engine::Node* layer, int zOrder) {
  reparentNode(this, layer, zOrder);
  // A scene that was cleaned up with the indicator on it stopped the wheel.
  if (m_count > 0 && m_wheel->getNumberOfRunningActions() == 0) spinWheel();
}

void DataLoadingIndicate::spinWheel() {
  // Stopping first keeps two rotations from adding up on the wheel.
  m_wheel->stopAllActions();
  // Each step turns 60 degrees in 0.1 s, so a full turn takes six steps, 0.6 s.
  m_wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, -60.0f)));
}

bool DataLoadingIndicate::onTouchBegan(engine::Touch* /*touch*/) { return true; }
