/*
 * Turns the choice of a refill into either a shortage popup or a purchase request, depending on
 * the price and the gems held in GameData. The gem count is not lowered here.
 */
#include "framework/GemRecharge.h"

#include <json/value.h>

#include "core/GameData.h"
#include "core/TextManager.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/RequestChannel.h"
#include "network/RequestPath.h"

namespace {
constexpr int kGemShortageText = 171;
}  // namespace

void buyGemRecharge(CommonPopupCallLayer* caller, GemRecharge kind) {
  GameData* data = GameData::sharedDirector();
  const bool stamina = kind == GemRecharge_Stamina;
  const int price = stamina ? data->getRechargeStaminaPrice() : data->getRechargeBattlePtPrice();
  if (price < 1) return;
  // Just enough gems will do: at a price of 5, 5 gems send the request and 4 open the popup.
  if (data->userInfo.gem < price) {
    PopupManager::sharedDirector()->pushPopup(
        caller, PopupType_YesNo29,
        TextManager::sharedDirector()->getText(TextKind_UI, kGemShortageText));
    return;
  }
  // What the server link reports to analytics when the reply arrives.
  data->lastGemSpendKind = kind;
  Json::Value body(Json::objectValue);
  body["price_cd"] = stamina ? "price_stamina" : "price_battle_pt";
  RequestChannel::send(Request_BuyItem, 0, body);
}
