// The shop's store purchases: the platform's answers while the shop is on the stage,
// the report to the server and the suggested package's card.
#include "basecamp/Basecamp_Shop.h"

#include "core/GameData.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr float kFailPopupDelay = 0.1f;
constexpr int kFailText = 80;
// The suggested package's product index by its number: starter, daily, weekly, monthly.
constexpr int kSuggestedProducts[4] = {10, 7, 8, 9};

// The shop that takes the store's answers now.
Basecamp_Shop* g_takingShop = nullptr;

}  // namespace

void Basecamp_Shop::takePurchases() {
  g_takingShop = this;
  m_previousTaker = GameUtil::getPurchaseTaker();
  m_previousFailTaker = GameUtil::getPurchaseFailTaker();
  GameUtil::setPurchaseTaker([this](const GameUtil::PendingPurchase& purchase) {
    buyInappSuccessCallBack(purchase.productId.c_str(), purchase.receipt.c_str());
  });
  GameUtil::setPurchaseFailTaker([this] { addFailBuyInappPopup(); });
  // A purchase paid while no shop was open is reported now.
  GameUtil::deliverPendingPurchase();
}

void Basecamp_Shop::releasePurchases() {
  if (g_takingShop != this) return;
  g_takingShop = nullptr;
  GameUtil::setPurchaseTaker(m_previousTaker);
  GameUtil::setPurchaseFailTaker(m_previousFailTaker);
  if (m_purchaseOut) {
    // Not answered yet: back to the platform services, which keep it.
    m_purchaseOut = false;
    GameUtil::successBuyInappForAndroid(m_purchase.productId.c_str(), m_purchase.receipt.c_str());
  }
}

void Basecamp_Shop::buyInappSuccessCallBack(const char* first, const char* second) {
  m_purchase = {first ? first : "", second ? second : ""};
  m_purchaseOut = true;
  Json::Value body(Json::objectValue);
  body["product_id"] = m_purchase.productId;
  body["receipt"] = m_purchase.receipt;
  setTouchEnabled(false);
  NetworkManager::sharedDirector()->Send_Data(Request_BuyInapp, 0, body);
}

void Basecamp_Shop::addFailBuyInappPopup() {
  scheduleOnce([this](float) { addFailBuyInappPopupCallback(); }, kFailPopupDelay,
               "shop_purchase_failed");
}

void Basecamp_Shop::addFailBuyInappPopupCallback() { showMessage(PopupType_Message, kFailText); }

void Basecamp_Shop::suggestSelect() {
  const int choice = m_pGameData->suggestInappChoice;
  m_pGameData->suggestInappChoice = -1;
  if (choice < 0 || choice > 3) return;
  if (engine::Sprite* card = getCard(std::to_string(kSuggestedProducts[choice]))) buyInapp(card);
}
