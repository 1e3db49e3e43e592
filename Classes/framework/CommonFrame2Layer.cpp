/*
 * Builds a board window and runs its opening, closing and touch state. init makes the board, the
 * menu and the close icon before it calls drawFrame, so a subclass can already add to them there.
 * close() shrinks the board and leaves the removal to a second action of the same length. onEnter
 * and onExit push and pop the top bar's touch block as a pair.
 */
#include "framework/CommonFrame2Layer.h"

#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/MenuTopUi.h"

namespace {
constexpr int kButtonSound = 20;
const engine::Vec2 kCloseItemAt(510.0f, 300.0f);
}  // namespace

bool CommonFrame2Layer::init() {
  if (!CommonLayer::init()) return false;
  engine::Director* director = engine::Director::getInstance();
  const engine::Size win = director->getWinSize();
  addChild(engine::LayerColor::create(engine::Color4B(10, 10, 10, 100)));

  m_board = engine::Sprite::create("notice_board.png");
  m_board->setAnchorPoint({0.5f, 0.5f});
  m_board->setPosition(win.width / 2.0f, win.height / 2.0f);
  scaleIn();
  addChild(m_board);
  setContentSize(m_board->getContentSize());

  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_board->addChild(m_menu, 1);
  m_closeItem = engine::MenuItemSprite::create(
      engine::Sprite::create("icon_close.png"), engine::Sprite::create("icon_close.png"), nullptr,
      [this](engine::Ref* sender) { closeButtonClicked(sender); });
  m_closeItem->setPosition(kCloseItemAt);
  m_menu->addChild(m_closeItem);
  drawFrame();
  return true;
}

// The final scale is the window width over 1280 times the content scale factor: a 960-wide window
// with factor 1 ends at 0.75. Stopping the board's actions first keeps an unfinished scaling from
// working against this one.
void CommonFrame2Layer::scaleIn() {
  engine::Director* director = engine::Director::getInstance();
  m_board->stopAllActions();
  m_board->setScale(0.0f);
  m_board->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(
      kScaleSeconds, director->getWinSize().width / 1280.0f * director->getContentScaleFactor())));
}

void CommonFrame2Layer::closeButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  close();
}

void CommonFrame2Layer::close() {
  // Touch goes off first, so a second tap on the icon does not start the closing again.
  setTouchEnabled(false);
  m_board->stopAllActions();
  m_board->runAction(
      engine::EaseExponentialIn::create(engine::ScaleTo::create(kScaleSeconds, 0.0f)));
  stopAllActions();
  runAction(engine::Sequence::create(engine::DelayTime::create(kScaleSeconds),
                                     engine::RemoveSelf::create()));
}

void CommonFrame2Layer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The menu is null until init has built it.
  if (m_menu) m_menu->setEnabled(enabled);
}

bool CommonFrame2Layer::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  close();
  return true;
}

void CommonFrame2Layer::onEnter() {
  // The base hides the window it now covers, so it must run before that window is shown again.
  // Only the visibility comes back; the touch below stays off.
  CommonLayer::onEnter();
  // A board overlays the window below it: that window stays in sight.
  if (CommonLayer* below = getPreviousLayer()) below->setVisible(true);
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void CommonFrame2Layer::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}
