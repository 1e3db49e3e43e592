#include "world/SpecialAreaSelectLayer.h"

#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "world/SidePanel.h"

namespace {

constexpr int kSide = 0;  // the left edge
constexpr float kTitleSize = 20.0f;
constexpr float kTitleDrop = 4.0f;
constexpr float kCloseRise = 5.0f;
constexpr float kCloseScale = 0.7f;
const char* const kRemoveKey = "removePanel";

}  // namespace

SpecialAreaSelectLayer* SpecialAreaSelectLayer::create() {
  return engine::createAndInit<SpecialAreaSelectLayer>();
}

bool SpecialAreaSelectLayer::init() {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("island_spdungeon_select_background.png");
  const engine::Size size = frame->getContentSize();
  setContentSize(size);
  addChild(frame);
  m_frame = frame;

  engine::Label* title =
      engine::Label::createWithTTF(TextManager::sharedDirector()->getText(TextKind_UI, kTitleText),
                                   currentLanguageFont(), kTitleSize);
  title->setPosition(size.width / 2.0f,
                     size.height - kTitleDrop - title->getContentSize().height / 2.0f);
  frame->addChild(title);

  SidePanel::placeOut(frame, kSide);
  SidePanel::slideIn(frame, kSide, 0.0f);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  frame->addChild(menu);
  m_buttonMenu = menu;
  engine::MenuItemSprite* button = SidePanel::addButton(
      menu, "text_closing.png", {size.width / 2.0f, size.height - win.height + kCloseRise},
      kCloseScale, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_closeButton = button;
  return true;
}

void SpecialAreaSelectLayer::onEnter() {
  CommonLayer::onEnter();
  m_topBarHold.hold();
}

void SpecialAreaSelectLayer::onExit() {
  unschedule(kRemoveKey);
  m_topBarHold.release();
  CommonLayer::onExit();
}

void SpecialAreaSelectLayer::menuButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  close();
}

void SpecialAreaSelectLayer::close() {
  if (CommonLayer* previous = getPreviousLayer()) {
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float x =
        previous->getPositionX() < width / 2.0f ? 0.0f : width - previous->getContentSize().width;
    previous->runAction(
        engine::Sequence::create(engine::DelayTime::create(SidePanel::kSeconds),
                                 engine::EaseExponentialOut::create(
                                     engine::MoveTo::create(SidePanel::kSeconds, {x, 0.0f}))));
  }
  SidePanel::slideOut(m_frame.get(), kSide, 0.0f);
  scheduleOnce([this](float) { removeFromParent(); }, SidePanel::kSeconds, kRemoveKey);
  setTouchEnabled(false);
}

void SpecialAreaSelectLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}
