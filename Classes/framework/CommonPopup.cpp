/*
 * Builds the shell of a modal popup and routes its input. Creation makes the frame and the button
 * menu and turns touch and keys on; setPopupFrame then fills in the content of the kind. A press
 * enters at buttonClick, is first offered to actOnPress, and otherwise goes through
 * callback_PopupButton to the caller, after which touch is off. The back key takes a shorter way
 * and starts at callback_PopupButton.
 */
#include "framework/CommonPopup.h"

#include "core/SoundManager.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"

CommonPopup::CommonPopup(PopupType kind, PopupArgument argument)
    : m_kind(kind), m_argument(std::move(argument)) {}

CommonPopup* CommonPopup::create(PopupType kind, const PopupArgument& argument) {
  if (kind < 0 || kind >= kPopupTypeCount) return nullptr;
  auto* popup = new CommonPopup(kind, argument);
  return engine::autoreleasedOrNull(popup, popup->init());
}

bool CommonPopup::hasLargeFrame(PopupType kind) {
  switch (kind) {
    case PopupType_UserInfoConfirm:
    case PopupType_NewContentsOpen:
    case PopupType_MachineChange:
    case PopupType_LanguageChange:
    case PopupType_PlatformConnectSuggest:
    case PopupType_PlatformDataLoad:
    case PopupType_PlatformDataLoadGameRestart:
    case PopupType_PlatformDataLoad2DeleteNowData:
    case PopupType_PlatformDataLoad2DeleteNowData2:
    case PopupType_Coupon:
    case PopupType_GuildMake:
      return true;
    default:
      return false;
  }
}

bool CommonPopup::init() {
  if (!Layer::init()) return false;
  // The tower choice has no picture: its two buttons stand on a bare node, placed left and right
  // of its origin.
  if (m_kind == PopupType_TowerSelect) {
    m_frame = engine::Node::create();
  } else {
    m_frame = engine::Sprite::create(hasLargeFrame(m_kind) ? "pop_up.png" : "pop_up_s.png");
  }
  if (!m_frame) return false;
  m_frame->setAnchorPoint({0.5f, 0.5f});
  addChild(m_frame);
  setContentSize(m_frame->getContentSize());

  m_menu = engine::Menu::create();
  if (!m_menu) return false;
  m_menu->setPosition(0, 0);
  // One step ahead of the popup, -201 against -200, so the buttons get a touch before the
  // swallowing popup does.
  m_menu->setTouchPriority(kMenuTouchPriority);
  m_frame->addChild(m_menu);

  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setKeypadEnabled(true);
  setTouchEnabled(true);
  return true;
}

void CommonPopup::setCaller(CommonPopupCallLayer* caller) {
  m_caller = caller ? caller->handle() : CommonPopupCallLayer::Handle();
}

void CommonPopup::buttonClick(engine::Ref* sender) {
  // The caller's answer may close (and release) this popup.
  engine::RefPtr<CommonPopup> keep(this);
  SoundManager::getInstance()->playSound(kClickSound);
  // A handled press ends here: the caller hears nothing of it and touch stays as the handler left
  // it.
  if (actOnPress(dynamic_cast<engine::MenuItem*>(sender))) return;
  callback_PopupButton(sender);
}

void CommonPopup::callback_PopupButton(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::MenuItem*>(sender);
  if (!item) return;
  engine::RefPtr<CommonPopup> keep(this);
  if (CommonPopupCallLayer* caller = getCaller()) {
    caller->callback_PopupButton(m_kind, item->getTag());
  }
  // Comes after the answer, which may already have closed this popup; `keep` holds the object
  // until here.
  setTouchEnabled(false);
}

void CommonPopup::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
  if (m_formMenu) m_formMenu->setEnabled(enabled);
}

bool CommonPopup::keyBackClicked() {
  if (DataLoadingIndicate::getInstance()->getDataLoading()) return false;
  // Only the popup that the manager counts as current answers the key.
  if (PopupManager::sharedDirector()->currentPopup() != this) return false;
  if (!isTouchEnabled() || !isVisible() || !m_menu) return false;
  engine::Node* button = m_menu->getChildByTag(kPopupTagNo);
  if (!button) button = m_menu->getChildByTag(kPopupTagYes);
  if (!button) return false;
  // Neither the click sound nor actOnPress runs on this path; the caller gets the button's tag
  // directly.
  callback_PopupButton(button);
  return true;
}

bool CommonPopup::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void CommonPopup::onTouchEnded(engine::Touch* touch) {
  if (m_gesture.feed(touch->getLocation(), engine::Director::getInstance()->getWinSize())) {
    showDeveloperVersion();
  }
}

void CommonPopup::editBoxReturn(engine::EditBox* /*editBox*/) {}
