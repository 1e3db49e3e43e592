#include "world/QuestCompleteLayer.h"

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/MenuTopUi.h"

namespace {
constexpr int kButtonSound = 20;
constexpr int kCompleteSound = 19;
}  // namespace

QuestCompleteLayer* QuestCompleteLayer::create() {
  return engine::createAndInit<QuestCompleteLayer>();
}

bool QuestCompleteLayer::setQuestID(int questId) {
  if (DataSheet::getInstance()->m_questDataMap.count(questId) == 0) {
    removeFromParent();
    return false;
  }
  m_questId = questId;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 140));
  addChild(m_dim);
  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_dim->addChild(m_menu);
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage("text_check.png"),
                         &normal, &pressed, nullptr);
  engine::MenuItemSprite* confirm = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  confirm->setPosition(win.width / 2.0f, 44.0f);
  m_menu->addChild(confirm);
  setTouchEnabled(true);
  SoundManager::getInstance()->playSound(kCompleteSound);
  return true;
}

void QuestCompleteLayer::menuButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  removeFromParent();
}

void QuestCompleteLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_dim) m_dim->setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

void QuestCompleteLayer::onEnter() {
  CommonLayer::onEnter();
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void QuestCompleteLayer::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}
