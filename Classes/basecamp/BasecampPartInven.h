#pragma once
// The parts board of the monster house: a notice board over the dimmed house showing
// every part the player holds, seven to a row in part-id order, each with its count. A
// tap on a part shows its information popup at the touch point; the next touch end
// removes it. The board shows only and sends nothing; it is built anew each time, so
// its counts are those of the moment it opened.
#include "engine/base/Types.h"
#include "framework/CommonLayer.h"

class MaterialInfoLayer;
class ScrollLayer;
namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
class Touch;
}  // namespace engine

class BasecampPartInven : public CommonLayer {
 public:
  static constexpr float kDesignWidth = 640.0f;
  static constexpr float kListWidth = 520.0f;
  static constexpr int kColumns = 7;
  static constexpr float kRowStep = 69.0f;
  static constexpr float kSlotGap = 5.0f;
  static constexpr float kSlotScale = 0.9f;
  static constexpr int kDimOpacity = 128;
  static constexpr int kPopupZOrder = 10;

  // The height the rows of `held` parts take: ceil(held / 7) x 69 - 5.
  static float contentHeight(int held);

  // Public for createAndInit; build it with create().
  BasecampPartInven() = default;
  bool init() override;
  static BasecampPartInven* create();

  void onEnter() override;
  void onExit() override;
  // The board's touch and its scroll view's together.
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // --- what tests read -----------------------------------------------------------------
  engine::LayerColor* getDimLayer() const { return m_dim; }
  ScrollLayer* getScroll() const { return m_scroll; }
  engine::MenuItemSprite* getCloseButton() const { return m_closeButton; }
  MaterialInfoLayer* getPartInfo() const { return m_partInfo.get(); }

 private:
  void removePartInfo();
  // Whether a world point lies in the scroll view.
  bool inList(const engine::Vec2& world) const;

  engine::LayerColor* m_dim = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::MenuItemSprite* m_closeButton = nullptr;
  ScrollLayer* m_scroll = nullptr;
  engine::Rect m_listRect;
  engine::RefPtr<MaterialInfoLayer> m_partInfo;
};
