/*
 * Runs the tutorial's hub on the normal island, letting the tutorial step and the quests decide
 * which buildings respond. Entering builds the island once, caches the name tags and sets up the
 * step; setTouchEnabled later applies the building rules again, as enabling the scene must not
 * open what the step forbids. A tap goes through openWindowOf, which also removes the circle. At
 * the start step, control passes from the intro to introEnd, then if needed through the login
 * popup, the account check and its reply, until script 5001 plays and notifyEventEnd opens up the
 * monster house.
 */
#include "tutorial/Tutorial_Scene_Basecamp.h"

#include <json/value.h>

#include "basecamp/Basecamp_Lab.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "modes/OptionLayer.h"
#include "network/LinkedAccountChoice.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "tutorial/IntroLayer.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Basecamp_Home.h"

namespace {

constexpr int kPlainTopBarType = 0;
constexpr int kLoginTag = 4;
constexpr int kSkipTag = 1;
constexpr const char* kLoginWaitKey = "tutorialLoginWait";
constexpr int kLockedBuildings[] = {Scene_Basecamp::Button_Laboratory,
                                    Scene_Basecamp::Button_CapsuleHouse,
                                    Scene_Basecamp::Button_Arena, Scene_Basecamp::Button_Guild};

int step() { return GameData::sharedDirector()->tutorialStep; }

// Walks down the tags one level at a time and gives null as soon as a level is missing; an empty
// path returns the start node itself.
engine::Node* childAt(engine::Node* from, std::initializer_list<int> path) {
  for (int tag : path) {
    if (!from) return nullptr;
    from = from->getChildByTag(tag);
  }
  return from;
}

}  // namespace

Tutorial_Scene_Basecamp::~Tutorial_Scene_Basecamp() { m_locks.clear(); }

Tutorial_Scene_Basecamp* Tutorial_Scene_Basecamp::create() {
  return engine::createAndInit<Tutorial_Scene_Basecamp>();
}

Tutorial_Scene_Basecamp* Tutorial_Scene_Basecamp::scene() { return create(); }

void Tutorial_Scene_Basecamp::registerScene() {
  SceneRegistry::registerScene(SceneId_TutorialHub,
                               [] { return Tutorial_Scene_Basecamp::scene(); });
}

// The world map button sits in the bottom layer's menu, the others in the island's building menu.
// A missing node or one of another type gives null, which callers have to check.
engine::MenuItemSprite* Tutorial_Scene_Basecamp::buildingButton(int tag) const {
  engine::Node* root = getChildByTag(Tag_RootLayer);
  engine::Node* button = tag == Button_WorldMap
                             ? childAt(root, {Tag_BottomLayer, Tag_WorldMapMenu, tag})
                             : childAt(root, {Tag_Island, Tag_BuildingMenu, tag});
  return dynamic_cast<engine::MenuItemSprite*>(button);
}

// --- entering ---------------------------------------------------------------------------------------

void Tutorial_Scene_Basecamp::onEnter() {
  // The hub's island and menus without its entry chain (timers, attendance, notices).
  CommonScene::onEnter();
  // The name tags are looked up only when this entry built the island. Locks are later put on the
  // island under the same tags, so a fresh lookup could return a lock instead of a name.
  const bool built = getIsland() != nullptr;
  initBaseCampLayer();
  if (!built) {
    for (int tag = 0; tag < Button_WorldMap; ++tag)
      m_nameTags[tag] = getIsland()->getChildByTag(tag);
    m_nameTags[Button_WorldMap] = childAt(this, {Tag_RootLayer, Button_WorldMap});
  }
  engine::Node* root = getChildByTag(Tag_RootLayer);
  for (engine::Node* menu : {childAt(root, {Tag_TopLayer, Tag_RightIconMenu}),
                             childAt(root, {Tag_BottomLayer, Tag_MenuButtonMenu}),
                             childAt(root, {Tag_BottomLayer, Tag_SubMenuClip})}) {
    if (menu) menu->setVisible(false);
  }
  const int now = step();
  if (now != eTutorialStep_Start) {
    MenuTopUi::sharedDirector()->addTo(this, kTopBarZOrder, kPlainTopBarType);
  }
  switch (now) {
    case eTutorialStep_Start:
      addChild(IntroLayer::create(), kIntroZOrder);
      // This call enables the monster house through showOnlyTheHouse, so disabling every building
      // has to come after it. The locks it adds stay.
      setTouchEnabled(false);
      // Not even the house until the opening script has ended.
      disableEveryBuilding();
      break;
    case eTutorialStep_BasecampWelcome:
      showOnlyTheHouse(false);
      openWindowOf(Button_MonsterHouse);
      break;
    case eTutorialStep_DungeonClear:
      showOnlyTheHouse(true);
      break;
    default:
      if (now < eTutorialStep_HomeQuestRecieve) break;
      // applyBuildingRules only adds locks, so those from an earlier entry have to go first or
      // they would pile up.
      removeLocks();
      applyBuildingRules(true);
      updateQuestProgress();
      updateQuestsRequestCnt();
      break;
  }
}

void Tutorial_Scene_Basecamp::applicationWillEnterForeground() {
  CommonScene::applicationWillEnterForeground();
}

// --- what may be tapped -----------------------------------------------------------------------------

void Tutorial_Scene_Basecamp::setTouchEnabled(bool enabled) {
  Scene_Basecamp::setTouchEnabled(enabled);
  if (!getIsland()) return;
  // Turned off after the base call, so that enabling the scene does not leave the side menus open
  // to taps.
  sideMenusTouchOff();
  removeLocks();
  if (step() < eTutorialStep_HomeQuestRecieve) {
    showOnlyTheHouse(enabled);
  } else {
    applyBuildingRules(enabled);
  }
}

void Tutorial_Scene_Basecamp::sideMenusTouchOff() {
  engine::Node* root = getChildByTag(Tag_RootLayer);
  for (engine::Node* node :
       {childAt(root, {Tag_TopLayer, Tag_RightIconMenu}),
        childAt(root, {Tag_BottomLayer, Tag_MenuButtonMenu}),
        childAt(root, {Tag_BottomLayer, Tag_SubMenuClip, Tag_BottomPanel, Tag_BottomSubMenu})}) {
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setTouchEnabled(false);
  }
}

void Tutorial_Scene_Basecamp::disableEveryBuilding() {
  for (int tag = 0; tag <= Button_WorldMap; ++tag) setBuilding(tag, false, false);
}

// The tag indexes m_nameTags and so must lie between 0 and Button_WorldMap. A missing button or
// name is skipped.
void Tutorial_Scene_Basecamp::setBuilding(int tag, bool enabled, bool named) {
  if (engine::MenuItemSprite* button = buildingButton(tag)) button->setEnabled(enabled);
  if (engine::Node* name = m_nameTags[static_cast<size_t>(tag)]) name->setVisible(named);
}

void Tutorial_Scene_Basecamp::showOnlyTheHouse(bool circle) {
  removeLocks();
  disableEveryBuilding();
  setBuilding(Button_MonsterHouse, true, true);
  if (circle) circleOn(Button_MonsterHouse, kCircleShift);
  for (int tag : kLockedBuildings) addLock(tag);
  lockWorldMap();
}

// Expects the old locks to be gone already. The house and the laboratory are open in every case;
// the quests decide on the capsule house and on where the one circle goes.
void Tutorial_Scene_Basecamp::applyBuildingRules(bool circle) {
  using TutorialStep::questAt;
  disableEveryBuilding();
  setBuilding(Button_MonsterHouse, true, true);
  setBuilding(Button_Laboratory, true, true);
  const bool houseNext =
      questAt(10032, 0, 1) || questAt(2, 0, 2) || questAt(10034, 0, 1) || questAt(3, 0, 2);
  const bool labNext =
      questAt(10032, 2, 2) || questAt(10033, 0, 2) || questAt(10034, 0, 2) || questAt(10035, 0, 2);
  const bool capsuleOpen = questAt(10001, 1, 2);
  if (capsuleOpen) {
    setBuilding(Button_CapsuleHouse, true, false);
  } else {
    addLock(Button_CapsuleHouse);
  }
  // The first match wins: with houseNext and labNext both true, the circle goes to the house, and
  // the capsule house gets it only when neither is.
  if (circle) {
    if (houseNext) {
      circleOn(Button_MonsterHouse, kCircleShift);
    } else if (labNext) {
      circleOn(Button_Laboratory, 0.0f);
    } else if (capsuleOpen) {
      circleOn(Button_CapsuleHouse, 0.0f);
    }
  }
  addLock(Button_Arena);
  addLock(Button_Guild);
  lockWorldMap();
}

void Tutorial_Scene_Basecamp::addLock(int tag) {
  engine::Node* name = m_nameTags[static_cast<size_t>(tag)];
  if (!name) return;
  engine::Sprite* lock = engine::Sprite::create("lock.png");
  lock->setPosition(name->getPosition() + engine::Vec2(0.0f, kLockRise));
  getIsland()->addChild(lock, 1, tag);
  m_locks.emplace_back(lock);
}

void Tutorial_Scene_Basecamp::lockWorldMap() {
  setBuilding(Button_WorldMap, false, false);
  engine::MenuItemSprite* button = buildingButton(Button_WorldMap);
  // The lock goes on the menu's parent, the bottom layer, so both levels above the button must
  // exist.
  if (!button || !button->getParent() || !button->getParent()->getParent()) return;
  engine::Sprite* lock = engine::Sprite::create("lock.png");
  lock->setPosition(button->getPosition() + engine::Vec2(0.0f, kWorldMapLockRise));
  button->getParent()->getParent()->addChild(lock, 1, Button_WorldMap);
  m_locks.emplace_back(lock);
}

// The list's references keep the sprites alive until they have been taken off their parents.
void Tutorial_Scene_Basecamp::removeLocks() {
  for (const auto& lock : m_locks) lock->removeFromParent();
  m_locks.clear();
}

void Tutorial_Scene_Basecamp::circleOn(int tag, float shift) {
  engine::MenuItemSprite* button = buildingButton(tag);
  if (!button || !button->getParent()) return;
  addTutorialCircle(
      button->getParent()->convertToWorldSpace(button->getPosition() + engine::Vec2(shift, 0.0f)));
}

// Keeps the first circle: while one is shown, a new point is ignored until the circle has been
// hidden.
void Tutorial_Scene_Basecamp::addTutorialCircle(const engine::Vec2& point) {
  if (m_circle.isShown()) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Size content = getContentSize();
  // Scales the scene point to the window. With a content of 480 by 320 and a window of 960 by 640,
  // (100, 50) becomes (200, 100); an empty content size leaves the point as it is.
  const engine::Vec2 shown =
      content.width > 0.0f && content.height > 0.0f
          ? engine::Vec2(point.x * win.width / content.width, point.y * win.height / content.height)
          : point;
  m_circle.show(this, shown, kCircleZOrder);
}

// --- taps -------------------------------------------------------------------------------------------

void Tutorial_Scene_Basecamp::call_buttonSelect(engine::Ref* sender) {
  openWindowOf(static_cast<engine::Node*>(sender)->getTag());
}

void Tutorial_Scene_Basecamp::openWindowOf(int tag) {
  CommonLayer* window = nullptr;
  if (tag == Button_MonsterHouse) window = Tutorial_Basecamp_Home::create();
  // The laboratory's tutorial course builds on the normal one.
  if (tag == Button_Laboratory) window = Basecamp_Lab::create();
  if (!window) return;
  window->activity(0);
  m_circle.hide();
}

bool Tutorial_Scene_Basecamp::onTouchBegan(engine::Touch* touch) {
  const bool claimed = Scene_Basecamp::onTouchBegan(touch);
  // The tap is recorded before kEnabled is tested, so the gesture sees each touch even when it may
  // not open the options. The result for the touch stays the base class's.
  if (m_gesture.tap(touch->getLocation(), engine::Director::getInstance()->getWinSize()) &&
      DeveloperGesture::kEnabled) {
    if (OptionLayer* settings = OptionLayer::create()) settings->activity(0);
  }
  return claimed;
}

// --- the opening course -----------------------------------------------------------------------------

void Tutorial_Scene_Basecamp::introEnd() {
  if (!GameUtil::getPlatformAccount().empty()) {
    TutorialScript::play(kOpeningEvent, this, this);
    return;
  }
  PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformConnectSuggest);
}

void Tutorial_Scene_Basecamp::notifyEventEnd(int eventId) {
  if (eventId != kOpeningEvent) return;
  sideMenusTouchOff();
  disableEveryBuilding();
  setBuilding(Button_MonsterHouse, true, true);
  engine::MenuItemSprite* house = buildingButton(Button_MonsterHouse);
  engine::Node* menu = childAt(getIsland(), {Tag_BuildingMenu});
  // An arrow left from an earlier end of the script is found by its tag and not doubled.
  if (!house || !menu || menu->getChildByTag(kArrowTag)) return;
  engine::Sprite* arrow = TutorialArrow::create();
  // Half the arrow's width to the left and 40 up: a house at (300, 200) and an arrow 60 wide give
  // (270, 240).
  arrow->setPosition(house->getPosition() +
                     engine::Vec2(-arrow->getContentSize().width / 2.0f, kArrowRise));
  menu->addChild(arrow, 1, kArrowTag);
}

void Tutorial_Scene_Basecamp::callback_PopupButton(int kind, int tag) {
  PopupManager* popups = PopupManager::sharedDirector();
  if (kind == PopupType_PlatformConnectSuggest) {
    if (tag == kLoginTag) {
      // The popup stays up during the sign-in; checkLogin later closes it or gives it its touch
      // back.
      GameUtil::callPlatformLogin();
    } else if (tag == kSkipTag) {
      popups->popPopup(true);
      TutorialScript::play(kOpeningEvent, this, this);
    }
    return;
  }
  Scene_Basecamp::callback_PopupButton(kind, tag);
  // Any answer but yes counts as a refusal. The flag is set before the script starts, and the
  // return keeps the answer from LinkedAccountChoice.
  if (kind == PopupType_PlatformDataLoad && tag != kPopupTagYes) {
    // Refused: the tutorial goes on and the new account is made without the link.
    m_pGameData->refusedLinkFlag = true;
    TutorialScript::play(kOpeningEvent, this, this);
    return;
  }
  LinkedAccountChoice::answer(this, kind, tag, [this] { replaceScene(SceneId_Title); });
}

void Tutorial_Scene_Basecamp::callback_account() {
  DataLoadingIndicate::getInstance()->startDataLoading(true);
  scheduleOnce([this](float) { checkLogin(); }, kLoginWaitSeconds, kLoginWaitKey);
}

void Tutorial_Scene_Basecamp::checkLogin() {
  DataLoadingIndicate::getInstance()->endDataLoading();
  const std::string account = GameUtil::getPlatformAccount();
  PopupManager* popups = PopupManager::sharedDirector();
  if (account.empty()) {
    // No account arrived: with the touch back, the player can try again or skip.
    if (CommonPopup* top = popups->currentPopup()) top->setTouchEnabled(true);
    return;
  }
  popups->popPopup(true);
  Json::Value body(Json::objectValue);
  body["gpgs_account"] = account;
  send_network(Request_AccountCheck, 0, body);
}

void Tutorial_Scene_Basecamp::callback_network(int requestId, int subId) {
  Scene_Basecamp::callback_network(requestId, subId);
  if (requestId != Request_AccountCheck) return;
  // While the monster house window is the current layer, the reply must not push a popup or start
  // the opening script over it.
  if (dynamic_cast<Tutorial_Basecamp_Home*>(getCurrentLayer())) return;
  // Result 0 offers to load the linked account, 1 carries on with the script; another value does
  // nothing here.
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  if (state == 0) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoad);
  } else if (state == 1) {
    TutorialScript::play(kOpeningEvent, this, this);
  }
}
