/*
 * Narrows the dungeon list to the one box the current tutorial step calls for, marks it with an
 * arrow and ignores taps on the others. At steps that name no box, the list opens without these
 * limits. Opening and tapping use the same step-to-box rule, so the arrow and the accepted box
 * agree while the step stays the same.
 */
#include "tutorial/Tutorial_DungeonSelectLayer.h"

#include <json/value.h>

#include "core/GameData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialStep.h"
#include "world/DungeonBox.h"

namespace {

constexpr int kDungeonEnterRequest = 7;
constexpr int kCircleZOrder = 10;
constexpr float kCircleLift = 140.0f;
// Arrow heights over the first, second and third box of the list.
constexpr float kArrowHeights[] = {190.0f, 115.0f, 40.0f};

}  // namespace

Tutorial_DungeonSelectLayer* Tutorial_DungeonSelectLayer::create(int battleType, int side) {
  auto* layer = new Tutorial_DungeonSelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init(battleType, side));
}

// Returns a box's index from 0, which is compared with box tags and also indexes kArrowHeights. A
// new result above 2 needs a new height there.
int Tutorial_DungeonSelectLayer::allowedBox(int step) {
  switch (step) {
    case eTutorialStep_BasecampWelcome:
      return 0;
    case eTutorialStep_HomeQuestRecieve_2:
    case eTutorialStep_Battle3:
    case eTutorialStep_Battle4:
      return 1;
    case eTutorialStep_HomeQuestRecieve_3:
      return 2;
    default:
      return kEveryBox;
  }
}

bool Tutorial_DungeonSelectLayer::init(int battleType, int side) {
  if (!DungeonSelectLayer::init(battleType, side)) return false;
  const int box = allowedBox(m_pGameData->tutorialStep);
  if (box == kEveryBox) return true;
  // The disabled cancel button also serves as the state that keyBackClicked tests, so enabling it
  // would open the back key too.
  getCancelButton()->setEnabled(false);
  getTeamButton()->setEnabled(false);
  ScrollLayer* list = getDungeonScroller();
  const float contentWidth = list->getContentLayerSize().width;
  if (box == 0) {
    // The list is taken to lie against the right edge: a 640-wide window and 300-wide content give
    // 340 + 150 = 490 as the circle's x.
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float listY = list->convertToWorldSpace(engine::Vec2()).y;
    addTutorialCircle({width - contentWidth + contentWidth / 2.0f, listY + kCircleLift},
                      kCircleSizeFactor);
  }
  engine::Sprite* arrow = TutorialArrow::create();
  arrow->setPosition(contentWidth / 2.0f, kArrowHeights[box]);
  // The arrow is a child of the scrolled content, so it uses the content's coordinates and moves
  // with the boxes.
  list->getContentLayer()->addChild(arrow, 1);
  m_arrow = arrow;
  return true;
}

void Tutorial_DungeonSelectLayer::addTutorialCircle(const engine::Vec2& point, float sizeFactor) {
  m_circle.show(this, point, kCircleZOrder, sizeFactor);
}

void Tutorial_DungeonSelectLayer::tapBox(DungeonBox* box, const engine::Vec2& point) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  const int allowed = allowedBox(m_pGameData->tutorialStep);
  // The sound has already played, so a tap on a wrong box is heard but has no other effect.
  if (allowed != kEveryBox && box->getTag() != allowed) return;
  if (showBoxInfo(box, point)) return;
  switch (box->getState()) {
    case DungeonBox::Entrance_StaminaShort:
      offerStaminaRefill();
      return;
    case DungeonBox::Entrance_Open:
      enterTutorialDungeon(box);
      return;
    default:
      return;
  }
}

void Tutorial_DungeonSelectLayer::enterTutorialDungeon(const DungeonBox* box) {
  // Without a leader on the selected page nothing is sent and touch stays on, so the player can
  // still act.
  if (!selectedPageHasLeader()) return;
  // Touch goes off before sending, so a second tap cannot send the request twice. The body is
  // empty; the chosen dungeon is recorded in dungeonNo beforehand.
  setTouchEnabled(false);
  m_pGameData->dungeonNo = box->getID();
  NetworkManager::sharedDirector()->Send_Data(kDungeonEnterRequest, 0,
                                              Json::Value(Json::objectValue));
}

bool Tutorial_DungeonSelectLayer::keyBackClicked() {
  // At the dungeon steps the list stays until a dungeon is entered.
  if (!getCancelButton()->isEnabled()) return false;
  return DungeonSelectLayer::keyBackClicked();
}
