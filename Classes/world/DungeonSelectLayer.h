#pragma once
// The panel that slides in beside an island's view or the special-area list and lists
// the dungeons of one area. Creating it opens the battle context of its battle type (0
// an island area, 3 a special area). This is its frame, its cancel button and its
// slide in and out; the boxes, the party cards and the drop information come with the
// dungeon list itself.
#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "world/TopBarTouchHold.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class DungeonSelectLayer : public CommonLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kCancelTag = 0;
  static constexpr int kZOrder = 11;

  // `battleType` 0 or 3; `side` 0 the left edge, otherwise the right edge.
  static DungeonSelectLayer* create(int battleType, int side);

  void callback_allTouchEnable(bool enabled) override;
  virtual void menuButtonClicked(engine::Ref* sender);

  void onEnter() override;
  void onExit() override;
  void activity(int zOrder) override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch*) override { return false; }

  void moveMainFrame(bool in, float delay);

  int getBattleType() const { return m_battleType; }
  int getSide() const { return m_side; }
  engine::Sprite* getFrame() const { return m_frame.get(); }
  engine::MenuItem* getCancelButton() const { return m_cancelButton.get(); }

 protected:
  DungeonSelectLayer();
  ~DungeonSelectLayer() override;
  virtual bool init(int battleType, int side);

 private:
  bool init() override { return CommonLayer::init(); }

  int m_battleType = 0;
  int m_side = 0;
  TopBarTouchHold m_topBarHold;
  engine::RefPtr<engine::Sprite> m_frame;
  engine::RefPtr<engine::Menu> m_buttonMenu;
  engine::RefPtr<engine::MenuItem> m_cancelButton;
};
