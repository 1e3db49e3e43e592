#include "world/SpecialAreaSelectLayer.h"

#include "core/GameUtil.h"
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
#include "framework/MenuTopUi.h"
#include "world/SidePanelSlide.h"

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

  SidePanelSlide::placeOut(frame, kSide);
  SidePanelSlide::slideIn(frame, kSide, 0.0f);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  frame->addChild(menu);
  m_buttonMenu = menu;
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png",
                         GameUtil::getFileName2MultiLanguage("text_closing.png"), &normal, &pressed,
                         nullptr);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setAnchorPoint({0.5f, 0.0f});
  button->setPosition(size.width / 2.0f, size.height - win.height + kCloseRise);
  button->setScale(kCloseScale);
  menu->addChild(button);
  m_closeButton = button;
  return true;
}

void SpecialAreaSelectLayer::onEnter() {
  CommonLayer::onEnter();
  if (!m_holdsTopBar) MenuTopUi::sharedDirector()->pushTouchDisable();
  m_holdsTopBar = true;
}

void SpecialAreaSelectLayer::onExit() {
  unschedule(kRemoveKey);
  if (m_holdsTopBar) MenuTopUi::sharedDirector()->popTouchDisable();
  m_holdsTopBar = false;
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
        engine::Sequence::create(engine::DelayTime::create(SidePanelSlide::kSeconds),
                                 engine::EaseExponentialOut::create(
                                     engine::MoveTo::create(SidePanelSlide::kSeconds, {x, 0.0f}))));
  }
  SidePanelSlide::slideOut(m_frame.get(), kSide, 0.0f);
  scheduleOnce([this](float) { removeFromParent(); }, SidePanelSlide::kSeconds, kRemoveKey);
  setTouchEnabled(false);
}

void SpecialAreaSelectLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}
