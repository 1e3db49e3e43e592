/*
 * Keeps the windows over a scene as a linked chain: the scene holds the top layer, and m_pPreLayer
 * holds the one a layer covers. Entering the stage puts a layer on top and hides and disables the
 * one below; leaving reverses this, or relinks the chain if the layer was itself covered.
 * send_network turns touch off and callback_network turns it on again, so a window takes no
 * touches while it waits.
 */
#include "framework/CommonLayer.h"

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionScene.h"
#include "core/GameUtil.h"
#include "framework/CommonScene.h"
#include "framework/RequestChannel.h"
#include "world/EventLayer.h"

CommonLayer::CommonLayer() = default;

CommonLayer::~CommonLayer() {
  removeAllChildren();
  m_pPreLayer = nullptr;
}

bool CommonLayer::init() {
  m_pGameData = GameData::sharedDirector();
  m_pDataSheet = DataSheet::getInstance();
  setKeypadEnabled(true);
  return Layer::init();
}

CommonScene* CommonLayer::getRunningScene() {
  engine::Node* running = engine::Director::getInstance()->getRunningScene();
  if (auto* scene = dynamic_cast<CommonScene*>(running)) return scene;
  // During a scene change the transition is the running scene, so the incoming scene is looked up
  // inside it.
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
    return dynamic_cast<CommonScene*>(transition->getInScene());
  }
  return nullptr;
}

void CommonLayer::onEnter() {
  Layer::onEnter();
  if (CommonScene* scene = getRunningScene()) enterChain(scene);
  setVisible(true);
  setTouchEnabled(true);
}

void CommonLayer::enterChain(CommonScene* scene) {
  // A scene is the root of its own chain: it covers nothing.
  if (scene == this) return;
  m_pPreLayer = scene->getCurrentLayer();
  if (m_pPreLayer) {
    m_pPreLayer->setVisible(false);
    m_pPreLayer->setTouchEnabled(false);
  }
  scene->setCurrentLayer(this);
  scene->setTouchEnabled(false);
}

void CommonLayer::onExit() {
  Layer::onExit();
  CommonScene* scene = getRunningScene();
  if (scene && scene != this) leaveChain(scene);
  // Cleared last, because leaveChain still needs it to bring the covered window back.
  m_pPreLayer = nullptr;
}

void CommonLayer::leaveChain(CommonScene* scene) {
  if (scene->getCurrentLayer() != this) {
    // Removed while covered: the layer above now covers what this one covered.
    for (CommonLayer* above = scene->getCurrentLayer(); above; above = above->getPreviousLayer()) {
      if (above->getPreviousLayer() == this) {
        above->m_pPreLayer = m_pPreLayer;
        break;
      }
    }
    return;
  }
  // A reference of its own keeps the window alive through the calls below, whatever its reActivity
  // does.
  engine::RefPtr<CommonLayer> previous = m_pPreLayer;
  if (previous) {
    previous->setVisible(true);
    previous->setTouchEnabled(true);
    scene->setCurrentLayer(previous.get());
    // Comes last, so an override finds its window visible, touchable and current.
    previous->reActivity();
  } else {
    scene->setTouchEnabled(true);
    scene->setCurrentLayer(nullptr);
  }
}

bool CommonLayer::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  close();
  return true;
}

void CommonLayer::send_network(int requestId, int subId, Json::Value parameters) {
  setTouchEnabled(false);
  RequestChannel::send(requestId, subId, parameters);
}

void CommonLayer::callback_network(int /*requestId*/, int /*subId*/) {
  // A reply that arrives while an event plays leaves touch off.
  if (!EventLayer::sharedDirector()->isEventPlaying()) setTouchEnabled(true);
}

void CommonLayer::callback_childLayer(engine::Ref* /*sender*/) {}

void CommonLayer::activity(int zOrder) {
  // Being added to a running scene triggers onEnter, which links the layer into the chain. Without
  // a CommonScene nothing happens.
  if (CommonScene* scene = getRunningScene()) scene->addChild(this, zOrder);
}

void CommonLayer::close() { removeFromParent(); }

void CommonLayer::reActivity() {}
