// The hub's buttons: what a press does, the bottom row's slide, the back key and the
// end of a reward video.
#include <json/value.h>

#include "basecamp/BasecampHomeCollection.h"
#include "basecamp/Basecamp_Home.h"
#include "basecamp/Basecamp_Lab.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterBook.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_guild.h"
#include "modes/ChatLayer.h"
#include "modes/OptionLayer.h"
#include "network/RequestPath.h"
#include "world/AchievementLayer.h"

namespace {

constexpr int kTextTowerClosed = 44;
constexpr int kTextMonsterBoxFull = 56;
constexpr int kTextTowerLevel = 136;
constexpr int kTextRaidLevel = 137;
constexpr int kTextRuneBoxFull = 173;
constexpr int kTextLeaveGame = 263;

// The returned text goes straight into a popup call. An `argument` taken from a temporary string
// is good until that whole statement ends, so it must not be kept beyond it.
const char* uiText(int id, const char* argument = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, argument);
}

Json::Value emptyBody() { return Json::Value(Json::objectValue); }

// Builds a new action on each call, since a building and its quest mark each need their own. The
// scales are absolute and end at 1.0, so repeated presses cannot leave a button larger or smaller.
engine::FiniteTimeAction* pressBounce() {
  return engine::Sequence::create(engine::ScaleTo::create(Scene_Basecamp::kPressStepSeconds, 0.8f),
                                  engine::ScaleTo::create(Scene_Basecamp::kPressStepSeconds, 1.2f),
                                  engine::ScaleTo::create(Scene_Basecamp::kPressStepSeconds, 0.9f),
                                  engine::ScaleTo::create(Scene_Basecamp::kPressStepSeconds, 1.0f));
}

}  // namespace

// Switches touch off before anything else, so that a second press cannot come in while a bounce
// runs or a reply is awaited. The branches that lead to no window or request, such as the bottom
// row's slide, switch it on again themselves.
void Scene_Basecamp::menuButtonClicked(engine::Ref* sender) {
  auto* button = static_cast<engine::Node*>(sender);
  const int tag = button->getTag();
  setTouchEnabled(false);
  SoundManager::getInstance()->playSound(tag == Button_Menu ? SoundId_MenuButton
                                                            : SoundId_MenuSelect);
  // Relies on the building tags standing together in the enum, from Button_MonsterHouse to
  // Button_WorldMap. A building whose tag lies outside this range would neither bounce nor reach
  // call_buttonSelect() from here.
  if (tag >= Button_MonsterHouse && tag <= Button_WorldMap) {
    for (const engine::RefPtr<engine::Node>& mark : m_questMarks) {
      // A quest mark carries the tag of its building, which is how the two are found to bounce
      // together.
      if (mark->getTag() == tag) mark->runAction(pressBounce());
    }
    // A locked building does not bounce; call_buttonSelect() runs at once and does its own level
    // checks.
    if (isLockedBuilding(tag)) {
      call_buttonSelect(sender);
      return;
    }
    // The selection is the last step of the sequence, so the window or request comes only after
    // the four scale steps, 4 * kPressStepSeconds after the press.
    button->runAction(engine::Sequence::create(
        pressBounce(), engine::CallFunc::create([this, sender] { call_buttonSelect(sender); })));
    return;
  }
  switch (tag) {
    case Button_Chat:
      ChatLayer::getInstance()->activity(kBoardZOrder);
      return;
    case Button_Shop: {
      Basecamp_Shop* shop = Basecamp_Shop::create();
      shop->setTag(kShopTag);
      shop->activity(0);
      return;
    }
    case Button_RewardVideo:
      // The remaining time must be below zero: at exactly 0 the video is still refused.
      // showUnityAds() is reached only when the wait is over, and its own false also ends in the
      // branch that gives touch back.
      if (rewardVideoRemainSeconds() < 0 && GameUtil::showUnityAds()) {
        // Touch stays off until the video closes.
        SoundManager::getInstance()->pauseSound();
        return;
      }
      setTouchEnabled(true);
      return;
    case Button_Quest:
    case Button_Friend:
    case Button_Mailbox:
      call_buttonSelect(sender);
      return;
    case Button_Menu:
      // A press during a slide changes nothing, so a second move is not started on a panel that is
      // still under way.
      if (m_pBottomPanel->getNumberOfRunningActions() == 0) {
        bottomSubMenuEnable(!isBottomSubMenuOpen(), true);
      }
      setTouchEnabled(true);
      return;
    default:
      setTouchEnabled(true);
      return;
  }
}

void Scene_Basecamp::submenuButtonClicked(engine::Ref* sender) {
  // Presses during the slide are dropped before the sound and before touch is switched off, so
  // there is nothing to undo.
  if (m_pBottomPanel->getNumberOfRunningActions() > 0) return;
  setTouchEnabled(false);
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  call_buttonSelect(sender);
}

// Carries out a press for both button rows. Some tags open a window at once; others only send a
// request, and callback_network() opens the window when the reply comes. Touch has been switched
// off by the caller and is not switched on here, except through openNotice().
void Scene_Basecamp::call_buttonSelect(engine::Ref* sender) {
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  const int level = m_pGameData->userInfo.getLevel();
  PopupManager* popups = PopupManager::sharedDirector();
  switch (tag) {
    case Button_MonsterHouse:
      Basecamp_Home::create()->activity(0);
      break;
    case Button_Laboratory:
      Basecamp_Lab::create()->activity(0);
      break;
    case Button_CapsuleHouse:
      send_network(Request_CoinShopList, 0, emptyBody());
      break;
    case Button_Guild:
      Basecamp_guild::create(false)->activity(0);
      break;
    case Button_Arena:
      send_network(Request_ArenaRank, 0, emptyBody());
      break;
    case Button_Tower: {
      const int unlock = m_pDataSheet->m_unlockTownTowerRank;
      // The closed tower is reported before the level is looked at, so a low-level player also
      // gets this message first.
      if (m_pGameData->quellmarkDataInfo.tower_open_flag == 0) {
        popups->pushPopup(this, PopupType_Message, uiText(kTextTowerClosed));
      } else if (level < unlock) {
        popups->pushPopup(this, PopupType_Message,
                          uiText(kTextTowerLevel, std::to_string(unlock).c_str()));
      } else {
        // The choice comes back through callback_PopupButton(), which stores the mode and then
        // asks for the tower list.
        popups->pushPopup(this, PopupType_TowerSelect);
      }
      break;
    }
    case Button_RaidPortal: {
      const int unlock = m_pDataSheet->m_unlockTownRaidRank;
      // The same rule as for the tower: a level equal to the unlock value enters.
      if (level < unlock) {
        popups->pushPopup(this, PopupType_Message,
                          uiText(kTextRaidLevel, std::to_string(unlock).c_str()));
      } else {
        send_network(Request_RaidList, 0, emptyBody());
      }
      break;
    }
    case Button_WorldMap:
      // Both boxes need room before the player leaves. With both full, only the monster box is
      // named; the rune message follows on a later press.
      if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
        popups->pushPopup(this, PopupType_Message, uiText(kTextMonsterBoxFull));
      } else if (m_pGameData->isRuneInvenFull()) {
        const std::string most = std::to_string(m_pGameData->getRuneInvenMaxCnt());
        popups->pushPopup(this, PopupType_Message, uiText(kTextRuneBoxFull, most.c_str()));
      } else {
        // Cleared before the scene changes, so that a target set earlier does not go along to the
        // world map.
        m_pGameData->questMoveTarget = 0;
        replaceScene(SceneId_WorldMap);
      }
      break;
    case Button_Quest:
      // Outside the chain's Chain_DailyQuests state the reply opens the quest window and takes the
      // new mark off.
      send_network(Request_QuestList, 0, emptyBody());
      break;
    case Button_Friend:
      send_network(Request_FriendList, 0, emptyBody());
      break;
    case Button_Mailbox:
      send_network(Request_MsgBoxList, 0, emptyBody());
      break;
    case Button_Notice:
      openNotice();
      break;
    case Button_Achievement:
      AchievementLayer::create()->activity(kBoardZOrder);
      break;
    case Button_MonsterBook:
      MonsterBook::getInstance()->activity(0);
      break;
    case Button_Collection:
      // The collection is a shared instance, so it is refreshed before it shows.
      BasecampHomeCollection::getInstance()->refresh(true)->activity(0);
      break;
    case Button_Settings:
      OptionLayer::create()->activity(kBoardZOrder);
      break;
    default:
      break;
  }
}

void Scene_Basecamp::testDeckBattle() {
  // The reply opens the monster choice of the deck battle in its registration state.
  send_network(Request_DeckBattleMon, 0, Json::Value(Json::objectValue));
}

// Undoes the notice part of markDailyNews(): the stored flag goes to 0 and the mark comes off the
// button. The flag is flushed before the page opens, so it is already kept if the game ends while
// the player reads.
void Scene_Basecamp::openNotice() {
  auto* stored = engine::UserDefault::getInstance();
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_NoticeNew), 0);
  stored->flush();
  if (m_pNoticeNewMark) {
    m_pNoticeNewMark->removeFromParent();
    // The pointer must be emptied with the mark, or markDailyNews() would take it for a mark still
    // shown and add none the next day.
    m_pNoticeNewMark = nullptr;
  }
  GameUtil::openWebView(noticePageAddress().c_str());
  bottomSubMenuEnable(false, false);
  // The row's press switched touch off, and no window opens here whose closing could bring it
  // back.
  setTouchEnabled(true);
}

std::string Scene_Basecamp::noticePageAddress() const {
  // Each language has its own page: a base of "notice" with the code "en" gives "notice_en".
  return m_pGameData->versionInfo.notice_main_url + "_" + languageCode(getLanguage());
}

// Slides or sets the bottom row and switches its buttons to match. A call for the state it is
// already in does nothing, which lets setCurrentLayer() ask for a closed row at each closing
// window.
void Scene_Basecamp::bottomSubMenuEnable(bool open, bool animate) {
  if (!m_pBottomPanel || !m_pBottomSubMenu) return;
  if (open == isBottomSubMenuOpen()) return;
  // Closed means one panel width to the left: a panel 300 wide rests at x -300 and opens to x 0.
  const engine::Vec2 target(open ? 0.0f : -m_pBottomPanel->getContentSize().width, 0.0f);
  if (animate) {
    auto* move = engine::MoveTo::create(kBottomPanelSeconds, target);
    m_pBottomPanel->runAction(
        open ? static_cast<engine::Action*>(engine::EaseExponentialOut::create(move))
             : engine::EaseExponentialIn::create(move));
  } else {
    m_pBottomPanel->setPosition(target);
  }
  // Switched at the start of the slide, not at its end; submenuButtonClicked() holds presses back
  // until the panel stands still.
  m_pBottomSubMenu->setEnabled(open);
  // The arena and the capsule house lie under the open row.
  for (int tag : {Button_Arena, Button_CapsuleHouse}) {
    m_buttons[static_cast<size_t>(tag)]->setEnabled(!open);
  }
}

bool Scene_Basecamp::keyBackClicked() {
  // False means that the hub did not use the key, which is the case while a window is open.
  if (getCurrentLayer() || !GameUtil::keyBackClickedEnable(this)) return false;
  // Only the answer Yes ends the game, in callback_PopupButton().
  PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo43, uiText(kTextLeaveGame));
  return true;
}

void Scene_Basecamp::unityAdsCompleted(bool completed) {
  // A skipped video earns nothing.
  if (completed) send_network(Request_UnityAdsCompleted, 0, emptyBody());
}

// Reverses what the video press did, the touch switched off and the sound paused. It does not ask
// whether the video was watched to its end.
void Scene_Basecamp::unityAdsHide() {
  setTouchEnabled(true);
  SoundManager::getInstance()->resumeSound();
}
