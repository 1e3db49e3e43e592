// The hub's start-up chain: after login the attendance reward, the notice, the package
// offer, the received friend requests and the daily quests, each link starting when the
// previous link's window closes. After a battle the hub reopens that mode's screen.
#include <json/value.h>
#include <stdlib.h>

#include "basecamp/Basecamp_Shop.h"
#include "basecamp/Basecamp_suggest_inapp.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_Arena.h"
#include "modes/Basecamp_guild.h"
#include "modes/OptionLayer.h"
#include "network/RequestPath.h"
#include "world/AchievementLayer.h"
#include "world/AttendRewardPopup.h"
#include "world/EventLayer.h"

namespace {

// It shrinks the whole skeleton as it is loaded, so positions given to addNewMark() stay in the
// button's own units.
constexpr float kNewMarkScale = 0.4f;
constexpr int kQuestEvent = 5209;

Json::Value noBody() { return Json::Value(Json::objectValue); }

}  // namespace

// Decides whether a battle mode's screen or the start-up chain comes next. Back from a raid,
// `battle` is eBattleType_Raid and only the raid list is asked for; its reply opens the raid
// window. Coming from the title, `battle` is -1, the default case asks for the daily routine, and
// that reply runs startChain().
void Scene_Basecamp::resumeAfterEntering() {
  const bool fromBattle = m_pGameData->previousSceneId == SceneId_Battle;
  // An outdated client goes back to the title through the version popup.
  if (fromBattle && version_check(true) != 0) return;
  // Reset before anything is sent, so that a state left over from earlier cannot make a reply or a
  // closing window look like a link of the chain.
  m_chainState = Chain_Idle;
  const int battle = fromBattle ? m_pGameData->battleType : -1;
  switch (battle) {
    case eBattleType_Raid:
      send_network(Request_RaidList, 0, noBody());
      break;
    case eBattleType_Tower:
      send_network(Request_TowerList, 0, noBody());
      break;
    // These two modes need no request here: their windows are opened directly at the end, after
    // the label and the quest counts are up to date.
    case eBattleType_Arena:
    case eBattleType_GuildBattle:
      break;
    default:
      send_network(Request_DailyRoutine, 0, noBody());
      break;
  }
  setChattingSimpleLabel(m_pTopLayer, engine::Vec2(268, -58), 320);
  updateQuestProgress();
  updateQuestsRequestCnt();
  if (battle == eBattleType_Arena) Basecamp_Arena::create(true)->activity(0);
  if (battle == eBattleType_GuildBattle) Basecamp_guild::create(true)->activity(0);
}

// Runs on the daily routine's reply and picks the first link. A waiting daily reward starts the
// chain whatever scene came before; without one, the offer and the friend requests follow a start
// from the title only.
void Scene_Basecamp::startChain() {
  if (version_check(true) != 0) return;
  if (m_pGameData->dailyRewardYn == 1) {
    markDailyNews();
    // The state has to be in place before the window closes, because setCurrentLayer() reads it
    // then to find the next link.
    m_chainState = Chain_Attendance;
    AttendRewardPopup::create()->activity(kBoardZOrder);
    return;
  }
  if (m_pGameData->previousSceneId != SceneId_Title) return;
  if (GameUtil::isSuggestEnable()) {
    m_chainState = Chain_PackageOffer;
    Basecamp_suggest_inapp::create()->activity(kBoardZOrder);
  } else if (m_pGameData->newFriendRequestCount > 0) {
    // No window opens yet: the reply opens the request list, and closing that list leads to
    // chainToDailyQuests().
    m_chainState = Chain_FriendRequests;
    send_network(Request_FriendRequestRecv, 0, noBody());
  }
}

void Scene_Basecamp::markDailyNews() {
  // A new day brings a new monster of the day in the monster book.
  const auto& monsters = m_pDataSheet->m_monDataMap;
  auto* stored = engine::UserDefault::getInstance();
  // An empty table would make the remainder below divide by zero; the stored monster then stays as
  // it was.
  if (!monsters.empty()) {
    auto row = monsters.begin();
    // The remainder keeps the step inside the table: with 250 rows a draw of 1003 gives 3, the
    // fourth row. The row's key is stored, not its place.
    std::advance(row, lrand48() % static_cast<long>(monsters.size()));
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), row->first);
  }
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 0);
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_NoticeNew), 1);
  stored->flush();
  // The marks are made only when absent, so a second call does not stack another on the button.
  // Opening the quests or the notice clears the pointer again.
  if (!m_pQuestNewMark) {
    m_pQuestNewMark = addNewMark(m_buttons[Button_Quest], engine::Vec2(0, 30));
  }
  if (!m_pNoticeNewMark) {
    m_pNoticeNewMark = addNewMark(m_buttons[Button_Notice], engine::Vec2(10, 30));
  }
}

// The mark becomes the button's child, so `position` is in the button's coordinates. A missing
// button gives null, and the caller's pointer then stays empty.
engine::Node* Scene_Basecamp::addNewMark(engine::Node* owner, const engine::Vec2& position) {
  if (!owner) return nullptr;
  engine::SkeletonAnimation* mark = engine::SkeletonAnimation::createWithFile(
      "newClearQuest.json", "newClearQuest.atlas", kNewMarkScale);
  mark->setPosition(position);
  mark->setAnimation(0, "new", true);
  owner->addChild(mark);
  return mark;
}

// Drives the chain: a closing window arrives here as a null layer, and m_chainState tells which
// link has just ended. A window that opens is only handed to the base class.
void Scene_Basecamp::setCurrentLayer(CommonLayer* layer) {
  CommonScene::setCurrentLayer(layer);
  if (layer) return;
  switch (m_chainState) {
    case Chain_Attendance:
      // The chain does not wait for the web page; the next link is chosen in the same call.
      if (m_pGameData->versionInfo.event_yn != 0) {
        GameUtil::openWebView(noticePageAddress().c_str());
      }
      if (GameUtil::isSuggestEnable()) {
        m_chainState = Chain_PackageOffer;
        Basecamp_suggest_inapp::create()->activity(kBoardZOrder);
      } else {
        chainFromFriendRequests();
      }
      break;
    case Chain_PackageOffer:
      // -1 means no offer was chosen. The state stays Chain_PackageOffer while the shop is open,
      // so the shop's closing comes through this case again and moves on once the choice reads -1.
      if (m_pGameData->suggestInappChoice != -1) {
        openSuggestedShop();
      } else {
        chainFromFriendRequests();
      }
      break;
    case Chain_FriendRequests:
      chainToDailyQuests();
      break;
    default:
      break;
  }
  // Checked after the switch, because the link handled above may just have ended the chain. While
  // a link is still pending, the quest script waits for a later close.
  if (m_chainState == Chain_Idle) playQuestEvent();
  bottomSubMenuEnable(false, false);
}

void Scene_Basecamp::playQuestEvent() {
  if (!m_pGameData->questEventFlag) return;
  EventLayer* script = EventLayer::sharedDirector();
  // If the script cannot be set, the flag stays up and the next closing window tries again.
  if (!script->setEventID(kQuestEvent)) return;
  // Played once: the flag would replay it each time a window closes.
  m_pGameData->questEventFlag = false;
  script->addTo(this, this, kEventZOrder);
}

void Scene_Basecamp::notifyEventEnd(int eventId) {
  if (eventId != kQuestEvent) return;
  setTouchEnabled(false);
  MenuTopUi::sharedDirector()->changeType(MenuTopUi::kTutorialType);
}

void Scene_Basecamp::callback_account() {
  CommonLayer* window = getCurrentLayer();
  // A cast of a null window gives null, so nothing happens when no window is open.
  if (auto* settings = dynamic_cast<OptionLayer*>(window)) {
    settings->callback_account();
  } else if (auto* achievements = dynamic_cast<AchievementLayer*>(window)) {
    achievements->callback_account();
  }
}

// The chain can also start after a scene other than the title, when a daily reward waits; the
// request list is then skipped.
void Scene_Basecamp::chainFromFriendRequests() {
  if (m_pGameData->previousSceneId == SceneId_Title && m_pGameData->newFriendRequestCount > 0) {
    m_chainState = Chain_FriendRequests;
    send_network(Request_FriendRequestRecv, 0, noBody());
  } else {
    chainToDailyQuests();
  }
}

void Scene_Basecamp::chainToDailyQuests() {
  if (m_pGameData->dailyRewardYn == 1) {
    // Marks the coming quest list as the chain's own, so that callback_network() plays the script
    // instead of opening the quest window.
    m_chainState = Chain_DailyQuests;
    send_network(Request_QuestList, 0, noBody());
  } else {
    m_chainState = Chain_Idle;
  }
}

void Scene_Basecamp::openSuggestedShop() {
  // The chain goes on once the shop closes.
  Basecamp_Shop* shop = Basecamp_Shop::create();
  // The choice becomes one of two shop types: 0 stays 0, while 1 or 2 both give 1. The caller has
  // already sorted out -1.
  shop->setShopType(m_pGameData->suggestInappChoice != 0 ? 1 : 0);
  shop->activity(0);
  shop->suggestSelect();
  shop->setTag(kShopTag);
}
