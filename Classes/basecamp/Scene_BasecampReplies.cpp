// The hub's answers to the replies of its own requests.
#include "basecamp/Scene_Basecamp.h"
#include "modes/Basecamp_Arena.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

void Scene_Basecamp::callback_network(int requestId, int subId) {
  const bool ownRequest = getCurrentLayer() == nullptr;
  CommonScene::callback_network(requestId, subId);
  if (!ownRequest || NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  if (requestId == Request_ArenaRank) {
    if (Basecamp_Arena* arena = Basecamp_Arena::create(false)) arena->activity(0);
  }
}
