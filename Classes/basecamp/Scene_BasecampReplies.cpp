// The hub's server replies: an open window hears them; without one the hub opens the
// window a reply was asked for, or walks the start-up chain. Also the answers to the
// hub's own popups.
#include "basecamp/Basecamp_Gotcha.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "framework/MultiColorLabel2.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_Arena.h"
#include "modes/Basecamp_DeckBattleSelectMonster.h"
#include "modes/Basecamp_Tower.h"
#include "modes/Basecamp_Raid.h"
#include "modes/AnnouncedMonster.h"
#include "modes/FriendPopup.h"
#include "modes/MailPopup.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/AchievementLayer.h"
#include "world/EventLayer.h"
#include "world/QuestLayer.h"

namespace {

// The script the daily quests open with once the chain reaches them.
constexpr int kDailyQuestEvent = 4401;
constexpr int kTextVideoReward = 81;
// The tower choice's button of the hard tower ("dotopui_hard.png").
constexpr int kHardTowerTag = 10;
constexpr int kRaidZOrder = 11;

}  // namespace

// Routes a reply to the window that waits for it, or opens the window it was asked for. For most
// requests a failed reply opens nothing; the daily routine and the coin shop list go on regardless
// of the result.
void Scene_Basecamp::callback_network(int requestId, int subId) {
  // Read before the base call, since a window may close itself while it handles the reply. Asked
  // afterwards, the hub would take the same reply for its own and handle it a second time.
  const bool windowOpen = getCurrentLayer() != nullptr;
  // An open window hears the reply itself.
  CommonScene::callback_network(requestId, subId);
  if (windowOpen) return;
  const bool ok = NetworkManager::sharedDirector()->lastNetworkResult == 0;
  switch (requestId) {
    case Request_FriendList:
      if (ok) FriendPopup::create(FriendPopup::Tab_Friends)->activity(kBoardZOrder);
      break;
    // During the chain, closing this popup leads on to the daily quests.
    case Request_FriendRequestRecv:
      if (ok) FriendPopup::create(FriendPopup::Tab_Requests)->activity(kBoardZOrder);
      break;
    case Request_MsgBoxList:
      if (ok) MailPopup::create()->activity(kBoardZOrder);
      break;
    case Request_ArenaRank:
      if (!ok) break;
      if (Basecamp_Arena* arena = Basecamp_Arena::create(false)) arena->activity(0);
      break;
    case Request_TowerList:
      if (!ok) break;
      // Any state but 0 shows the closed-season text instead of the tower. Otherwise the mode
      // stored by the tower choice picks which tower is created.
      if (m_pGameData->towerState != 0) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            TextManager::sharedDirector()->getText(TextKind_UI, Basecamp_Tower::kSeasonClosedText));
      } else if (Basecamp_Tower* tower = Basecamp_Tower::create(m_pGameData->towerMode == 1)) {
        tower->activity(0);
      }
      break;
    case Request_DeckBattleMon:
      if (!ok) break;
      if (auto* deck = Basecamp_DeckBattleSelectMonster::create(
              Basecamp_DeckBattleSelectMonster::State_Registration)) {
        deck->activity(0);
      }
      break;
    case Request_RaidList:
      if (!ok) break;
      if (Basecamp_Raid* raid = Basecamp_Raid::create()) raid->activity(kRaidZOrder);
      break;
    case Request_BuyItem:
      if (ok) GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
      break;
    // The result is not looked at, so a failed daily routine does not keep the chain from
    // starting.
    case Request_DailyRoutine:
      startChain();
      break;
    case Request_QuestList:
      if (!ok) break;
      // The same request has two askers, told apart by the state: the chain gets the script, a
      // button press gets the quest window.
      if (m_chainState == Chain_DailyQuests) {
        if (EventLayer::sharedDirector()->setEventID(kDailyQuestEvent)) {
          EventLayer::sharedDirector()->addTo(this, nullptr, kEventZOrder);
        }
        // The chain ends here even when the script could not be set, so the next quest list opens
        // the window.
        m_chainState = Chain_Idle;
      } else {
        if (m_pQuestNewMark) {
          m_pQuestNewMark->removeFromParent();
          // Emptied so that markDailyNews() can put up a new mark later.
          m_pQuestNewMark = nullptr;
        }
        QuestLayer::create()->activity(kBoardZOrder);
      }
      break;
    case Request_AchieveList:
      if (ok) AchievementLayer::create()->activity(kBoardZOrder);
      break;
    case Request_CoinShopList:
      Basecamp_Gotcha::create()->activity(0);
      break;
    case Request_UnityAdsCompleted:
      if (ok) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message42,
            TextManager::sharedDirector()->getText(TextKind_UI, kTextVideoReward, nullptr));
      } else {
        // No popup opens on a failure, so the timer step that otherwise follows the popup's answer
        // is run at once.
        timer(0);
      }
      break;
    default:
      break;
  }
}

void Scene_Basecamp::callback_PopupButton(int kind, int tag) {
  CommonScene::callback_PopupButton(kind, tag);
  switch (kind) {
    case PopupType_DataOutdated:
      // Loaded data is cleared before the title scene takes over.
      GameUtil::gameLoadingDataClear();
      replaceScene(SceneId_Title);
      break;
    case PopupType_Message42:
      // Ask now whether the next video may be shown.
      m_videoCheckCounter = kVideoCheckTicks;
      timer(0);
      break;
    case PopupType_YesNo43:
      if (tag == kPopupTagYes) engine::Director::getInstance()->end();
      break;
    case PopupType_TowerSelect:
      // The button's tag picks the tower: 10 stores 1, any other tag stores 0. It is stored before
      // the request goes out, because the reply's handler reads it.
      m_pGameData->towerMode = tag == kHardTowerTag ? 1 : 0;
      send_network(Request_TowerList, 0, Json::Value(Json::objectValue));
      break;
    default:
      break;
  }
}

void Scene_Basecamp::onTouchEnded(engine::Touch* touch) {
  // The chat label's tag carries the number that AnnouncedMonster::show() is given.
  if (isChattingTickerTouched(touch->getLocation()))
    AnnouncedMonster::show(getChattingLabel()->getTag());
}
