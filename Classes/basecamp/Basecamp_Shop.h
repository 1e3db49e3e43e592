#pragma once
// The shop window, opened on one of its tabs: 0 starter, 1 package, 2 item, 3 gem,
// 4 gold. For now it is the bare window frame with its close button and the tab.
#include "framework/CommonFrameLayer.h"

class Basecamp_Shop : public CommonFrameLayer {
 public:
  enum Tab { Tab_Starter = 0, Tab_Package = 1, Tab_Item = 2, Tab_Gem = 3, Tab_Gold = 4 };
  // Its tag on the running scene, where the store's answers find it.
  static constexpr int kRunningSceneTag = 100;

  // Public for createAndInit; build it with create().
  Basecamp_Shop() = default;
  bool init() override;
  static Basecamp_Shop* create();
  // The shop on its gem tab over the running scene, tagged 100 there; null when it
  // cannot be built.
  static Basecamp_Shop* openOnGemTab(int zOrder);

  // Out-of-range tabs are kept out: the first tab stays.
  void setShopType(int tab);
  int getShopType() const { return m_tab; }

 private:
  int m_tab = Tab_Starter;
};
