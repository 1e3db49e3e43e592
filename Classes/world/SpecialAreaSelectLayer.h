#pragma once
// The panel of the special (event) areas that slides in from the left edge of the
// world map when the special island is tapped and the list of special areas has
// arrived. This is its frame, title, close button and slide; the area boxes come with
// the special areas themselves.
#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "world/TopBarTouchHold.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class SpecialAreaSelectLayer : public CommonLayer {
 public:
  static constexpr int kTitleText = 63;

  // Public for createAndInit; build it with create().
  SpecialAreaSelectLayer() = default;
  static SpecialAreaSelectLayer* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch*) override { return false; }
  void menuButtonClicked(engine::Ref* sender);

  engine::Sprite* getFrame() const { return m_frame.get(); }
  engine::MenuItem* getCloseButton() const { return m_closeButton.get(); }

 private:
  TopBarTouchHold m_topBarHold;
  engine::RefPtr<engine::Sprite> m_frame;
  engine::RefPtr<engine::Menu> m_buttonMenu;
  engine::RefPtr<engine::MenuItem> m_closeButton;
};
