/*
 * Opens and closes popups as a stack held in m_stack. pushPopup builds and places a popup, turns
 * touch off on those below and appends it; popPopup takes the last entry off, removes its node and
 * gives touch back to the popup beneath, or to the caller once the stack is empty. Each opened
 * popup adds one pushTouchDisable on MenuTopUi and each removed one must give back one
 * popTouchDisable, or the top bar's state goes out of step.
 */
#include "framework/PopupManager.h"

#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/CommonPopup.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/Reparent.h"

namespace {

// Ratio to a layout 640 wide: a window 960 wide gives 1.5.
float popupScale() { return engine::Director::getInstance()->getWinSize().width / 640.0f; }

bool animationsRun() { return !engine::Director::getInstance()->isPaused(); }

}  // namespace

PopupManager* PopupManager::sharedDirector() {
  // Lives for the whole run, moving from scene to scene.
  static PopupManager* instance = [] {
    PopupManager* manager = new PopupManager();
    manager->init();
    return manager;
  }();
  return instance;
}

bool PopupManager::init() {
  if (!Layer::init()) return false;
  m_dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  addChild(m_dimLayer);
  return true;
}

CommonPopup* PopupManager::pushPopup(CommonPopupCallLayer* caller, PopupType kind,
                                     const PopupArgument& argument) {
  if (!caller) return nullptr;
  CommonPopup* popup = CommonPopup::create(kind, argument);
  if (!popup) return nullptr;

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  addChild(popup);
  popup->setCaller(caller);
  popup->setScale(popupScale());
  popup->setAnchorPoint({0, 0});
  popup->setPosition(window.width / 2, window.height / 2);
  popup->setPopupFrame();
  if (animationsRun()) {
    popup->setScale(0);
    popup->runAction(engine::EaseExponentialIn::create(
        engine::ScaleTo::create(kAnimationSeconds, popupScale())));
  }

  for (const auto& below : m_stack) below->setTouchEnabled(false);
  m_stack.emplace_back(popup);
  // Only the bottom popup's caller is switched off, and popPopup switches on the caller of the
  // last popup to close, which is that same entry.
  if (m_stack.size() == 1) caller->callback_allTouchEnable(false);
  m_dimLayer->setOpacity(kDimOpacity);
  MenuTopUi::sharedDirector()->pushTouchDisable();
  return popup;
}

bool PopupManager::popPopup(bool animate) {
  if (m_stack.empty()) return false;
  // Holds a reference across pop_back, because the popup is still needed below for its animation
  // or removal.
  engine::RefPtr<CommonPopup> popup = m_stack.back();
  CommonPopupCallLayer* caller = popup->getCaller();
  m_stack.pop_back();
  if (animate && animationsRun()) {
    // The popup is off the stack but stays on screen while it shrinks, so it must not take touches
    // meanwhile.
    popup->setTouchEnabled(false);
    popup->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleTo::create(kAnimationSeconds, 0)),
        engine::RemoveSelf::create()));
  } else {
    popup->removeFromParent();
  }

  if (!m_stack.empty()) {
    m_stack.back()->setTouchEnabled(true);
  } else {
    if (caller) caller->callback_allTouchEnable(true);
    m_dimLayer->setOpacity(0);
  }
  MenuTopUi::sharedDirector()->popTouchDisable();
  return true;
}

CommonPopup* PopupManager::currentPopup() const {
  return m_stack.empty() ? nullptr : m_stack.back().get();
}

void PopupManager::clearAllPopup() {
  // The top bar is released once per popup, so three open popups make three calls.
  while (!m_stack.empty()) {
    m_stack.back()->removeFromParent();
    m_stack.pop_back();
    MenuTopUi::sharedDirector()->popTouchDisable();
  }
  m_dimLayer->setOpacity(0);
}

void PopupManager::addTo(engine::Node* layer, int zOrder) { reparentNode(this, layer, zOrder); }
