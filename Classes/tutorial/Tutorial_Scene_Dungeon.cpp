/*
 * Runs the tutorial's dungeon walk on top of the normal one. At the welcome step onEnter plays
 * script 5003, and its end brings up a circle and an arrow at the walk button, which the player's
 * taps then clear away. Encounters switch to the tutorial battle, and leaving through the option
 * popup returns to the tutorial hub.
 */
#include "tutorial/Tutorial_Scene_Dungeon.h"

#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"

namespace {

constexpr int kLeaveTag = 3;
constexpr float kWalkButtonInset = 65.0f;
constexpr float kCircleY = 30.0f;
constexpr float kArrowY = 70.0f;
constexpr int kPointerZOrder = 10;

}  // namespace

Tutorial_Scene_Dungeon* Tutorial_Scene_Dungeon::scene() { return create(); }

Tutorial_Scene_Dungeon* Tutorial_Scene_Dungeon::create() {
  auto* scene = new Tutorial_Scene_Dungeon();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Tutorial_Scene_Dungeon::registerScene() {
  SceneRegistry::registerScene(SceneId_TutorialDungeon,
                               [] { return Tutorial_Scene_Dungeon::scene(); });
}

void Tutorial_Scene_Dungeon::onEnter() {
  Scene_Dungeon::onEnter();
  m_circle.hide();
  removeArrow();
  // Entering the tutorial battle moves the step on from this one, so the script does not play
  // again when the player returns from it.
  if (GameData::sharedDirector()->tutorialStep == eTutorialStep_BasecampWelcome) {
    TutorialScript::play(kWalkScript, this, this);
  }
  hideLeftOutButtons();
}

void Tutorial_Scene_Dungeon::onEnterTransitionDidFinish() {
  Scene_Dungeon::onEnterTransitionDidFinish();
  // The walk shows its auto toggle again as the fade ends.
  hideLeftOutButtons();
}

void Tutorial_Scene_Dungeon::hideLeftOutButtons() {
  engine::Menu* menu = getButtonMenu();
  if (!menu) return;
  for (engine::Node* button : menu->getChildren()) {
    if (button->getTag() == Button_Auto || button->getTag() == Button_Pause) {
      button->setVisible(false);
    }
  }
}

void Tutorial_Scene_Dungeon::removeArrow() {
  if (!m_arrow) return;
  m_arrow->removeFromParent();
  m_arrow = nullptr;
}

void Tutorial_Scene_Dungeon::notifyEventEnd(int eventId) {
  if (eventId != kWalkScript) {
    Scene_Dungeon::notifyEventEnd(eventId);
    return;
  }
  const float width = engine::Director::getInstance()->getWinSize().width;
  // Old pointers go before new ones are shown, so a repeated script leaves one circle and one
  // arrow.
  m_circle.hide();
  m_circle.show(this, {width - kWalkButtonInset, kCircleY}, kPointerZOrder, kCircleSizeFactor);
  removeArrow();
  engine::Sprite* arrow = TutorialArrow::create();
  // Anchored at its lower edge, the arrow starts at height 70, above the circle's 30. In a window
  // 960 wide both are at x 895.
  arrow->setAnchorPoint({0.5f, 0.0f});
  arrow->setPosition(width - kWalkButtonInset, kArrowY);
  addChild(arrow, kPointerZOrder);
  m_arrow = arrow;
}

void Tutorial_Scene_Dungeon::menuButtonClicked(engine::Ref* sender) {
  Scene_Dungeon::menuButtonClicked(sender);
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Only the walk button clears the arrow, while any button hides the circle.
  if (m_arrow && button && button->getTag() == Button_Go) removeArrow();
  m_circle.hide();
}

void Tutorial_Scene_Dungeon::callback_PopupButton(int kind, int tag) {
  if (kind == PopupType_DungeonOption && tag == kLeaveTag) {
    enterOption(false);
    replaceScene(SceneId_TutorialHub);
    return;
  }
  Scene_Dungeon::callback_PopupButton(kind, tag);
}

void Tutorial_Scene_Dungeon::startBattleAction() { playEncounter(SceneId_TutorialBattle); }
