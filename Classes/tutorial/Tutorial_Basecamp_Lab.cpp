/*
 * Derives the visible tabs and the place of a single focus circle from the saved tutorial step
 * when the laboratory opens, then keeps both current as replies arrive. An accepted quest moves
 * the step and puts the circle on the tab to open next. Opening a tab hides the circle and creates
 * the window for it.
 */
#include "tutorial/Tutorial_Basecamp_Lab.h"

#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Basecamp_Lab_Enchant.h"
#include "tutorial/Tutorial_Basecamp_Lab_Fusion.h"

namespace {

const engine::Vec2 kQuestCircleOffset(10.0f, 40.0f);

}  // namespace

Tutorial_Basecamp_Lab::~Tutorial_Basecamp_Lab() = default;

Tutorial_Basecamp_Lab* Tutorial_Basecamp_Lab::create() {
  return engine::createAndInit<Tutorial_Basecamp_Lab>();
}

bool Tutorial_Basecamp_Lab::init() {
  if (!Basecamp_Lab::init()) return false;
  using TutorialStep::questAt;
  const int step = m_pGameData->tutorialStep;
  // Steps are tested as ascending ranges, so the enum order decides which tabs appear. Within a
  // range, no circle is shown unless a listed quest state holds.
  if (step <= eTutorialStep_HomeQuestRecieve) {
    showTabs(false, false);
    if (questAt(10032, 0, 2) || questAt(kFusionQuest, 0, 0)) addTutorialCircle(questPoint());
  } else if (step <= eTutorialStep_Battle4) {
    showTabs(true, false);
    if (questAt(kFusionQuest, 0, 1)) {
      addTutorialCircle(tabCentre(Tab_Fusion));
    } else if (questAt(kFusionQuest, 2, 2) || questAt(10034, 2, 3) ||
               questAt(kEnchantQuest, 0, 0)) {
      addTutorialCircle(questPoint());
    }
  } else {
    showTabs(true, true);
    if (questAt(kEnchantQuest, 0, 1)) {
      addTutorialCircle(tabCentre(Tab_Enchant));
    } else if (questAt(kEnchantQuest, 2, 2)) {
      addTutorialCircle(questPoint());
    }
  }
  return true;
}

void Tutorial_Basecamp_Lab::showTabs(bool fusion, bool enchant) {
  getTab(Tab_Fusion)->setVisible(fusion);
  getTab(Tab_Enchant)->setVisible(enchant);
  getTab(Tab_Rune)->setVisible(false);
  getTab(Tab_Evolution)->setVisible(false);
}

engine::Vec2 Tutorial_Basecamp_Lab::tabCentre(int tag) const {
  const engine::MenuItemSprite* tab = getTab(tag);
  const engine::Size size = tab->getContentSize();
  // A 100 by 40 tab at (300, 200) gives (250, 180).
  return tab->getPosition() - engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}

engine::Vec2 Tutorial_Basecamp_Lab::questPoint() const {
  return m_questMarkPos[0] + kQuestCircleOffset;
}

void Tutorial_Basecamp_Lab::addTutorialCircle(const engine::Vec2& point) {
  // A circle already shown is not moved, so it has to be hidden before a new point can take
  // effect.
  if (m_circle.isShown()) return;
  // In a 1280-wide window the factor is 2, so (250, 180) becomes (500, 360).
  const float scale = engine::Director::getInstance()->getWinSize().width / kDesignWidth;
  m_circle.show(this, point * scale, kCircleZOrder);
}

CommonTwoFrameLayer* Tutorial_Basecamp_Lab::changeLayer() {
  m_circle.hide();
  switch (getSelectedTab()) {
    case Tab_Fusion:
      return Tutorial_Basecamp_Lab_Fusion::create();
    case Tab_Enchant:
      return Tutorial_Basecamp_Lab_Enchant::create();
    default:
      return Basecamp_Lab::changeLayer();
  }
}

void Tutorial_Basecamp_Lab::callback_network(int requestId, int subId) {
  // Kept from before the base handler, which may change the selection.
  const int pendingQuest = m_selectedQuestId;
  Basecamp_Lab::callback_network(requestId, subId);
  // The laboratory may have opened the evolution tab: the tutorial never offers it.
  getTab(Tab_Evolution)->setVisible(false);
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  // Every successful reply hides the circle, not only a quest accept. This must come before the
  // calls below, which do nothing while a circle is shown.
  m_circle.hide();
  if (requestId != Request_QuestAccept) return;
  switch (pendingQuest) {
    case kFusionQuest:
      m_pGameData->setTutorialStep(eTutorialStep_LabQuestRecieve_Fusion);
      addTutorialCircle(tabCentre(Tab_Fusion));
      break;
    case kEnchantQuest:
      m_pGameData->setTutorialStep(eTutorialStep_LabQuestRecieve_Enchant);
      addTutorialCircle(tabCentre(Tab_Enchant));
      break;
    // This quest moves the step but has no tab to point at, so the circle stays hidden.
    case kCapsuleQuest:
      m_pGameData->setTutorialStep(eTutorialStep_NewMonster);
      break;
    default:
      break;
  }
}
