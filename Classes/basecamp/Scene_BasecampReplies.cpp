// The hub's server replies: an open window hears them; without one the hub opens the
// window a reply was asked for.
#include "basecamp/Scene_Basecamp.h"
#include "engine/input/Touch.h"
#include "framework/MultiColorLabel2.h"
#include "modes/Basecamp_Arena.h"
#include "modes/AnnouncedMonster.h"
#include "modes/FriendPopup.h"
#include "modes/MailPopup.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

void Scene_Basecamp::callback_network(int requestId, int subId) {
  const bool windowOpen = getCurrentLayer() != nullptr;
  // An open window hears the reply itself.
  CommonScene::callback_network(requestId, subId);
  if (windowOpen) return;
  const bool ok = NetworkManager::sharedDirector()->lastNetworkResult == 0;
  switch (requestId) {
    case Request_FriendList:
      if (ok) FriendPopup::create(FriendPopup::Tab_Friends)->activity(kBoardZOrder);
      break;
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
    default:
      break;
  }
}

void Scene_Basecamp::onTouchEnded(engine::Touch* touch) {
  if (isChattingTickerTouched(touch->getLocation()))
    AnnouncedMonster::show(getChattingLabel()->getTag());
}
