#pragma once
// The panel of the special (event) areas that slides in from the left edge of the
// world map when the special island is tapped and the list of special areas has
// arrived. A tapped area opens its dungeon list (battle type 3) while this panel waits
// slid out to the left.
#include <vector>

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
class ScrollLayer;
struct SpecialArea;

class SpecialAreaSelectLayer : public CommonLayer {
 public:
  static constexpr int kTitleText = 63;
  static constexpr int kHoursText = 53;
  static constexpr int kTimeLeftText = 54;
  static constexpr int kMinutesText = 58;
  static constexpr int kDropEventText = 60;
  static constexpr int kExpEventText = 61;

  // Public for createAndInit; build it with create().
  SpecialAreaSelectLayer() = default;
  static SpecialAreaSelectLayer* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void menuButtonClicked(engine::Ref* sender);
  // One box for the area; null for none.
  engine::Node* makeAreaBox(const SpecialArea* area);

  const std::vector<engine::RefPtr<engine::Node>>& getBoxes() const { return m_boxes; }
  ScrollLayer* getScroller() const { return m_scroller.get(); }

  engine::Sprite* getFrame() const { return m_frame.get(); }
  engine::MenuItem* getCloseButton() const { return m_closeButton.get(); }

 private:
  TopBarTouchHold m_topBarHold;
  engine::RefPtr<engine::Sprite> m_frame;
  engine::RefPtr<engine::Menu> m_buttonMenu;
  engine::RefPtr<engine::MenuItem> m_closeButton;
  engine::RefPtr<ScrollLayer> m_scroller;
  std::vector<engine::RefPtr<engine::Node>> m_boxes;
  std::vector<int> m_boxAreas;  // the area number of each box
  void openArea(int areaNo);
};
