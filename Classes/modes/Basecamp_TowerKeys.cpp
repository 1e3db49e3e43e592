// The tower screen's key purchase: the recharge popup's yes buys a key with gems, or
// offers the gem shop to a player short of gems.
#include <json/value.h>

#include "basecamp/Basecamp_Shop.h"
#include "core/GameData.h"
#include "core/TextManager.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "modes/Basecamp_Tower.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {
// What the reply reports to analytics (eUseGemType_TowerKey).
constexpr int kTowerKeyGemUse = 11;
}  // namespace

void Basecamp_Tower::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (tag != kPopupTagYes) return;
  if (kind == PopupType_TowerTokenRecharge) {
    buyTowerKey();
  } else if (kind == PopupType_YesNo29) {
    Basecamp_Shop::openOnGemTab(0);
  }
}

void Basecamp_Tower::buyTowerKey() {
  const int price = m_pGameData->getRechargeTowerkeyPrice();
  if (price < 1) return;
  if (m_pGameData->userInfo.getGem() < price) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_YesNo29,
        TextManager::sharedDirector()->getText(TextKind_UI, kGemShortText));
    return;
  }
  m_pGameData->lastGemSpendKind = kTowerKeyGemUse;
  Json::Value body(Json::objectValue);
  body["price_cd"] = "price_tower_key";
  NetworkManager::sharedDirector()->Send_Data(Request_BuyItem, 0, body);
}
