/*
 * Runs the arena window as a hub for four sub-screens. A button press stores its tag in
 * m_selectTag; changeLayer later turns that tag into a screen, and moveOut slides the buttons away
 * before starting it. The fight first asks the server for opponents and moves out when
 * callback_network gets the reply. After a battle, onEnter starts a chain of two requests that
 * ends in the same place as a press on the fight button. Sub-screens return through comeIn, which
 * restores what moveOut switched off.
 */
#include "modes/Basecamp_Arena.h"

#include "basecamp/BasecampBadge.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "modes/Basecamp_ArenaEnemyList.h"
#include "modes/Basecamp_ArenaRanking.h"
#include "modes/Basecamp_ArenaReward.h"
#include "modes/Basecamp_LastRanking.h"
#include "modes/ButtonColumn.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EnterEventLayer.h"
#include "world/EventLayer.h"

namespace {

constexpr int kArenaTopBarType = 1;
constexpr int kPlainTopBarType = 0;
const engine::Vec2 kBadgeInset(4, 4);
constexpr float kQuestMarkScale = 0.9f;
const int kEntranceScripts[] = {4301, 4302};

struct ButtonRow {
  const char* picture;
  float dy;
};
// The position in this table becomes the button's tag, so the rows must keep the order of the
// Button enum; `dy` is the offset from the top button.
constexpr ButtonRow kButtons[Basecamp_Arena::kButtonCount] = {
    {"arena_battle_button.png", 0},
    {"arena_ranking_button.png", -50},
    {"arena_ranking_back_button.png", -100},
    {"arena_indemnity_button.png", -150},
};

// A flag never stored reads as 0, which callers treat as not yet played.
int storedFlag(int key) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), 0);
}
void storeFlag(int key) {
  engine::UserDefault::getInstance()->setIntegerForKey(GameData::getDataKey(key), 1);
}

Json::Value emptyBody() { return Json::Value(Json::objectValue); }

}  // namespace

Basecamp_Arena* Basecamp_Arena::create(bool fromBattle) {
  auto* window = new Basecamp_Arena();
  return engine::autoreleasedOrNull(window, window->init(fromBattle));
}

bool Basecamp_Arena::init(bool fromBattle) {
  m_fromBattle = fromBattle;
  setQuestLocation(kQuestPlace);
  if (!CommonFrameLayer::init("arena_bg.png", engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  // The top bar is shared between screens; onExit sets it back to the plain type.
  MenuTopUi::sharedDirector()->changeType(kArenaTopBarType);
  const engine::Vec2 base(m_designSize.width - 40.0f, m_designSize.height - 40.0f);
  const bool unlocked = m_pGameData->userInfo.lv >= unlockLevel();
  for (int tag = 0; tag < kButtonCount; ++tag) {
    engine::MenuItemSprite* button = ButtonColumn::makeButton(
        kButtons[tag].picture, tag, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    button->setPosition(base + engine::Vec2(0.0f, kButtons[tag].dy));
    // Below the unlock level the buttons are hidden but still built, so the badge has its parent
    // and getButton still finds them.
    button->setVisible(unlocked);
    m_menu->addChild(button);
    m_buttons[tag] = button;
  }
  m_badge = BasecampBadge::create();
  const engine::Size fight = m_buttons[Button_Fight]->getContentSize();
  // Puts the badge 4 points in from the far corner of the fight button: on a button of 100 by 40
  // it sits at (96, 36).
  m_badge->setPosition(engine::Vec2(fight.width, fight.height) - kBadgeInset);
  m_buttons[Button_Fight]->addChild(m_badge);
  for (int script : kEntranceScripts) m_enterEvent->regEventID(script);
  // The positions are scaled by 0.9 first: (176, 275) becomes (158.4, 247.5).
  questMarkPos(engine::Vec2(176, 275) * kQuestMarkScale, engine::Vec2(210, 235) * kQuestMarkScale,
               engine::Vec2(206, 185) * kQuestMarkScale, engine::Vec2(200, 135) * kQuestMarkScale);
  refreshCnt();
  return true;
}

int Basecamp_Arena::unlockLevel() const { return m_pDataSheet->m_unlockTownArenaRank; }

void Basecamp_Arena::moveOutWhileSeasonOpen() {
  // Only state 0 lets the window move out; any other value shows the message and leaves the
  // buttons in place.
  if (m_pGameData->arenaState == 0) {
    moveOut();
    return;
  }
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Message,
      TextManager::sharedDirector()->getText(TextKind_UI, kSeasonClosedText));
}

engine::MenuItemSprite* Basecamp_Arena::getButton(int tag) const {
  return tag >= 0 && tag < kButtonCount ? m_buttons[tag] : nullptr;
}

void Basecamp_Arena::refreshCnt() {
  // setTouchEnabled also calls this and may do so before init has made the badge, hence the null
  // test.
  if (m_badge) m_badge->setCount(m_pGameData->userInfo.pvp_lose_cnt, true);
}

void Basecamp_Arena::setTouchEnabled(bool enabled) {
  CommonFrameLayer::setTouchEnabled(enabled);
  // Turning touches back on is the moment the window becomes usable again, so the loss count is
  // read anew here.
  if (enabled) refreshCnt();
}

void Basecamp_Arena::onEnter() {
  CommonFrameLayer::onEnter();
  // One script at most plays per entry: the first visit takes precedence, and the opening script
  // waits for a later entry at the unlock level. Each flag is stored before its script starts, so
  // an interrupted script does not play again.
  if (storedFlag(UserDefaultKey_TutorialArenaFirst) != 1) {
    storeFlag(UserDefaultKey_TutorialArenaFirst);
    playScript(kFirstVisitScript);
  } else if (storedFlag(UserDefaultKey_TutorialArenaOpen) != 1 &&
             m_pGameData->userInfo.lv >= unlockLevel()) {
    storeFlag(UserDefaultKey_TutorialArenaOpen);
    playScript(kOpenScript);
  }
  // First step of the return from a battle; the reply is handled in callback_network.
  if (m_fromBattle) send_network(Request_ArenaRank, 0, emptyBody());
}

void Basecamp_Arena::playScript(int eventId) {
  EventLayer* script = EventLayer::sharedDirector();
  // When the script cannot be set, the method leaves before hiding the entrance events, because no
  // end notice would bring them back.
  if (!script->setEventID(eventId)) return;
  script->addTo(this, this, kScriptZOrder);
  setEnterEventVisible(false);
}

void Basecamp_Arena::notifyEventEnd(int eventId) {
  CommonFrameLayer::notifyEventEnd(eventId);
  // Only the two scripts started by playScript hid the entrance events, so only their end shows
  // them again.
  if (eventId == kFirstVisitScript || eventId == kOpenScript) setEnterEventVisible(true);
}

void Basecamp_Arena::onExit() {
  MenuTopUi::sharedDirector()->changeType(kPlainTopBarType);
  CommonFrameLayer::onExit();
}

void Basecamp_Arena::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // A press while touches are off is dropped; moveOut switches them off, so a second press cannot
  // start another screen during the slide.
  if (!button || !isTouchEnabled()) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  m_selectTag = button->getTag();
  switch (m_selectTag) {
    case Button_Fight:
      // The window stays until the search reply arrives; the season is checked then, not at the
      // press.
      send_network(Request_ArenaBattleSearch, 0, emptyBody());
      break;
    case Button_Ranking:
      moveOutWhileSeasonOpen();
      break;
    // Last season's ranking and the rewards open in any season state.
    default:
      moveOut();
      break;
  }
}

void Basecamp_Arena::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  // After a failed request the window stays as it is and the chain stops here.
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  switch (requestId) {
    case Request_ArenaRank:
      // No button was pressed on this path, so the tag is set by hand for changeLayer to build the
      // fight's screen.
      m_selectTag = Button_Fight;
      send_network(Request_ArenaBattleSearch, 0, emptyBody());
      break;
    case Request_ArenaBattleSearch:
      moveOutWhileSeasonOpen();
      break;
    default:
      break;
  }
}

CommonTwoFrameLayer* Basecamp_Arena::changeLayer() {
  switch (m_selectTag) {
    case Button_Fight:
      return Basecamp_ArenaEnemyList::create();
    case Button_Ranking:
      return Basecamp_ArenaRanking::create();
    case Button_LastRanking:
      return Basecamp_LastRanking::create();
    case Button_Rewards:
      return Basecamp_ArenaReward::create();
    default:
      return nullptr;
  }
}

void Basecamp_Arena::moveOut() {
  // The screen is built before anything is switched off, so a failure leaves the window fully
  // usable.
  CommonTwoFrameLayer* next = changeLayer();
  if (!next) return;
  // The new screen has no parent during the slide; this reference, copied into the callback, keeps
  // it alive until activity starts it 0.2 seconds later.
  engine::RefPtr<CommonTwoFrameLayer> held(next);
  setTouchEnabled(false);
  setCommonCloseButton(false);
  setEnterEventVisible(false);
  slideAside(m_menu, m_questMarkLayer, true, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([held] { held->activity(0); })));
}

// Reverses moveOut, but touches, close button and entrance events return only after the slide, so
// nothing can be pressed while the buttons still move.
void Basecamp_Arena::comeIn() {
  slideAside(m_menu, m_questMarkLayer, false, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] {
                                       // This also refreshes the badge, which may have changed
                                       // while a sub-screen was open.
                                       setTouchEnabled(true);
                                       setCommonCloseButton(true);
                                       setEnterEventVisible(true);
                                     })));
}

bool Basecamp_Arena::onTouchBegan(engine::Touch* touch) {
  // The quest marks get the touch by its location; the touch is then claimed whether or not it hit
  // one.
  questButtonTouch(touch->getLocation());
  return true;
}

void Basecamp_Arena::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
}

// Goes through the window's own setTouchEnabled, so turning touches on this way updates the badge
// as well.
void Basecamp_Arena::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
