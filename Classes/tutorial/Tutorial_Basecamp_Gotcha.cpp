/*
 * Narrows the capsule house for the tutorial and lets the base class do the drawing. A successful
 * draw reply at the last step sets m_finished, and close() reads it to choose between the ordinary
 * closing and the move to the hub.
 */
#include "tutorial/Tutorial_Basecamp_Gotcha.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonScene.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "tutorial/TutorialStep.h"

Tutorial_Basecamp_Gotcha* Tutorial_Basecamp_Gotcha::create() {
  return engine::createAndInit<Tutorial_Basecamp_Gotcha>();
}

bool Tutorial_Basecamp_Gotcha::init() {
  if (!Basecamp_Gotcha::init()) return false;
  m_finished = false;
  for (int tag : {Button_Social, Button_Coupon, Button_Coin, Button_Evolution}) {
    getButton(tag)->setVisible(false);
  }
  return true;
}

void Tutorial_Basecamp_Gotcha::callback_network(int requestId, int subId) {
  Basecamp_Gotcha::callback_network(requestId, subId);
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0 || !isDrawRequest(requestId) ||
      m_pGameData->tutorialStep != eTutorialStep_NewMonster) {
    return;
  }
  // Leaving the step here makes the check above fail for later draws, so the end is tracked once.
  m_pGameData->setTutorialStep(eTutorialStep_None);
  GameUtil::trackTutorial(eTutorialStep_End);
  m_finished = true;
}

void Tutorial_Basecamp_Gotcha::close() {
  if (!m_finished) {
    // Before that draw the touch lock stays pushed, as the tutorial is still running.
    Basecamp_Gotcha::close();
    return;
  }
  // The lock the title pushed when it started the tutorial.
  MenuTopUi::sharedDirector()->popTouchDisable();
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Hub);
}
