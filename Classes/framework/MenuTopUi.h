#pragma once
// The top bar of the hub and its windows. For now it holds what popups, board windows
// and event scripts need of it: the touch-disable counter, which keeps the bar
// untouchable while any of them is open, and its popup-caller face. The counter never
// goes below 0: an unbalanced pop is logged and changes nothing.
#include "engine/scene/Layer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Menu;
}

class MenuTopUi : public engine::Layer, public CommonPopupCallLayer {
 public:
  static MenuTopUi* sharedDirector();

  void pushTouchDisable();
  void popTouchDisable();
  int getTouchDisableCount() const { return m_touchDisableCount; }

  // The layer's touch and its menu's enabled state.
  void setTouchEnabled(bool enabled) override;
  engine::Menu* getMenu() const { return m_menu; }

  void callback_allTouchEnable(bool enabled) override;

 private:
  MenuTopUi() = default;
  bool init() override;

  engine::Menu* m_menu = nullptr;
  int m_touchDisableCount = 0;
};
