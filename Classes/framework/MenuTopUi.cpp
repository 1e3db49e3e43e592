#include "framework/MenuTopUi.h"

#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "framework/CommonScene.h"

MenuTopUi* MenuTopUi::sharedDirector() {
  // Lives for the whole run; screens attach it to themselves.
  static MenuTopUi* instance = [] {
    MenuTopUi* bar = new MenuTopUi();
    bar->init();
    return bar;
  }();
  return instance;
}

bool MenuTopUi::init() {
  if (!Layer::init()) return false;
  m_menu = engine::Menu::create();
  m_menu->setPosition(0, 0);
  addChild(m_menu, 1);
  setTouchEnabled(true);
  return true;
}

void MenuTopUi::pushTouchDisable() {
  if (m_touchDisableCount++ >= 0) setTouchEnabled(false);
  engine::logDebug("MenuTopUi::pushTouchDisable m_TouchDisableCount %d", m_touchDisableCount);
}

void MenuTopUi::popTouchDisable() {
  if (m_touchDisableCount <= 0) {
    engine::logError("MenuTopUi::popTouchDisable without a matching push");
    return;
  }
  if (--m_touchDisableCount <= 0) setTouchEnabled(true);
  engine::logDebug("MenuTopUi::popTouchDisable m_TouchDisableCount %d", m_touchDisableCount);
}

void MenuTopUi::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

void MenuTopUi::callback_allTouchEnable(bool enabled) {
  if (enabled) {
    popTouchDisable();
  } else {
    pushTouchDisable();
  }
  if (auto* scene = dynamic_cast<CommonScene*>(getParent())) {
    if (CommonLayer* current = scene->getCurrentLayer()) {
      current->setTouchEnabled(enabled);
    } else {
      scene->setTouchEnabled(enabled);
    }
  }
}
