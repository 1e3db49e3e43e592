/*
 * Runs the tutorial battle's result window, in which going home or to the world map leads to the
 * tutorial hub. The frame setters reuse the base frames with tutorial targets and hidden buttons.
 * After a clear, dungeonClearEvent either starts script 5008 or ends the clear sequence at once;
 * when the script ends, notifyEventEnd adds the arrow and circle at the home button.
 */
#include "tutorial/Tutorial_ResultLayer.h"

#include <json/value.h>

#include "core/GameData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/SceneId.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"

namespace {

constexpr int kBattleContinueRequest = 14;
constexpr float kHomeInset = 40.0f;
constexpr float kArrowY = 60.0f;
constexpr float kCircleY = 40.0f;
constexpr int kPointerZOrder = 1;

// The clear frame's buttons that lead on through the world map: the tutorial has none.
constexpr int kHiddenClearButtons[] = {ResultLayer::kCheck, ResultLayer::kGoAgain};

}  // namespace

Tutorial_ResultLayer* Tutorial_ResultLayer::create(int type, bool firstClear) {
  auto* layer = new Tutorial_ResultLayer();
  return engine::autoreleasedOrNull(layer, layer->initWithType(type, firstClear));
}

void Tutorial_ResultLayer::setWinFrame() { showWinFrame(SceneId_TutorialDungeon); }

void Tutorial_ResultLayer::setLoseFrame() { showLoseFrame(kLoseButtonGap); }

void Tutorial_ResultLayer::setClearFrame() {
  ResultLayer::setClearFrame();
  for (int tag : kHiddenClearButtons) {
    // A button the frame lacks comes back as null and is passed over.
    if (engine::MenuItemSprite* button = getButton(tag)) button->setVisible(false);
  }
}

void Tutorial_ResultLayer::dungeonClearEvent() {
  removeClearOverlay();
  CommonScene* scene = getRunningScene();
  // Tutorial_Scene_Game sets this step before its base class handles the clear reply, so the first
  // clear takes the script path. Passing this brings the script's end back to notifyEventEnd.
  if (GameData::sharedDirector()->tutorialStep == eTutorialStep_DungeonClear && scene) {
    TutorialScript::play(kHomeScript, scene, this);
    return;
  }
  dungeonClearEnd();
}

void Tutorial_ResultLayer::notifyEventEnd(int eventId) {
  ResultLayer::notifyEventEnd(eventId);
  // An arrow already held means the pointers are up, so a repeated end of the script adds no
  // second pair.
  if (eventId != kHomeScript || m_arrow) return;
  const float width = engine::Director::getInstance()->getWinSize().width;
  engine::Sprite* arrow = TutorialArrow::create();
  arrow->setPosition(width - kHomeInset, kArrowY);
  addChild(arrow, kPointerZOrder);
  m_arrow = arrow;
  m_circle.show(this, {width - kHomeInset, kCircleY}, kPointerZOrder);
}

void Tutorial_ResultLayer::dungeonClearEnd() {
  ResultLayer::dungeonClearEnd();
  for (int tag : kHiddenClearButtons) {
    // Disabling follows the base call, so the hidden buttons stay dead whatever state it left them
    // in.
    if (engine::MenuItemSprite* button = getButton(tag)) button->setEnabled(false);
  }
}

void Tutorial_ResultLayer::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  // Touch goes off before the choice is handled, so a second tap cannot start another request or
  // scene switch; only the default case turns it on again.
  setTouchEnabled(false);
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  switch (button->getTag()) {
    case kGiveUp:
      goTuto(false);
      break;
    case kContinue:
      if (CommonScene* scene = getRunningScene()) {
        scene->send_network(kBattleContinueRequest, 0, Json::Value(Json::objectValue));
      }
      break;
    case kCheck:
      goTuto(true);
      break;
    case kHome:
      m_circle.hide();
      goHome(true);
      break;
    default:
      // No other button leads anywhere in the tutorial.
      setTouchEnabled(true);
      break;
  }
}

void Tutorial_ResultLayer::goHome(bool afterWin) { goTuto(afterWin); }

void Tutorial_ResultLayer::goWorldMap(bool afterWin) { goTuto(afterWin); }

void Tutorial_ResultLayer::goTuto(bool afterWin) {
  GameData::sharedDirector()->setDungeonEnterState(afterWin ? TileMapEnterState_AfterWin
                                                            : TileMapEnterState_AfterLeave);
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_TutorialHub);
}
