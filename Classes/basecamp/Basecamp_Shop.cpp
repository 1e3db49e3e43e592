#include "basecamp/Basecamp_Shop.h"

bool Basecamp_Shop::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  return true;
}

Basecamp_Shop* Basecamp_Shop::create() { return engine::createAndInit<Basecamp_Shop>(); }

Basecamp_Shop* Basecamp_Shop::openOnGemTab(int zOrder) {
  Basecamp_Shop* shop = create();
  if (!shop) return nullptr;
  shop->setShopType(Tab_Gem);
  shop->setTag(kRunningSceneTag);
  shop->activity(zOrder);
  return shop;
}

void Basecamp_Shop::setShopType(int tab) {
  if (tab >= Tab_Starter && tab <= Tab_Gold) m_tab = tab;
}
