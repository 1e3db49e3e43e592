#pragma once
// The one scrolling container of the game: rows go into its content layer, which
// follows drags on one axis with a rubber band beyond the ends, keeps moving after
// release, bounces back to the ends, and can snap to pages. Drawing and touches are
// clipped to the view. It has no touch handler of its own: the owning screen
// forwards its touches and uses the answers to tell taps from drags. A per-frame
// timer drives inertia and bounce and hides the rows outside the view.
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class ScrollLayer : public engine::Layer {
 public:
  static constexpr int kHorizontal = 0;
  static constexpr int kVertical = 1;

  // A view at the rectangle's origin with its size; null when set-up fails.
  static ScrollLayer* scrollViewWithRect(const engine::Rect& rect, int direction);
  static ScrollLayer* scrollViewWithRect(const engine::Rect& rect);

  // The forwarded touch, in world points. touchMoved answers whether the touch still
  // counts as a tap (under 2 points moved in all), touchEnded whether it moved.
  void touchBegan(const engine::Vec2& point);
  bool touchMoved(const engine::Vec2& current, const engine::Vec2& previous);
  bool touchEnded(const engine::Vec2& current, const engine::Vec2& previous);
  // Whether a touch at a world point starts a drag: inside the view's clip and on
  // the content.
  virtual bool getIsTouchInContentLayer(const engine::Vec2& point);

  // Each dimension is raised to the view's when smaller; the content shows its start.
  void setContentLayerSize(const engine::Size& size);
  // A new size only: mode 1 shows the top, mode 2 the bottom (vertical views not
  // being dragged), any other mode keeps the position.
  void setContentLayerSizeWithoutMove(const engine::Size& size, int mode);
  const engine::Size& getContentLayerSize() const;
  const engine::Vec2& getContentLayerPosition() const;
  // Lowered to the content's size when beyond it.
  void setContenctLayerPosition(const engine::Vec2& point);
  void setContentLayerColor(const engine::Color4B& color);
  engine::LayerColor* getContentLayer() const { return m_contentLayer; }

  void setScrollBar(const std::string& bar, const std::string& thumb);
  engine::Sprite* getScrollBar() const { return m_scrollBar; }
  engine::Sprite* getScrollThumb() const { return m_scrollThumb; }
  // Stops any fling or bounce; owners call it after adding rows.
  void resumeScrollTimer();

  // Paging on at `page`; a page width of 0 or less leaves paging off.
  void setPartition(float pageWidth, int page);
  int getPage() const { return m_page; }
  bool isPaging() const { return m_paging; }
  // Vertical views: the content's y.
  void setCursor(float y);
  void setMove(const engine::Vec2& point, float seconds);

  // The product of the scales of every ancestor.
  float getParentLayerScale() const;
  // The view's origin in the world, its size at the ancestors' scale.
  engine::Rect getScissorRect() const override;

  int getBounceState() const { return m_bounceState; }
  bool isTouching() const { return m_touching; }

 protected:
  ScrollLayer() = default;
  bool initWithRect(const engine::Rect& rect, int direction);

 private:
  void tick(float dt);
  void tickVertical();
  void tickHorizontal();
  void showRowsInView();
  void updateScrollBar();
  void placeContent(const engine::Vec2& position);
  // The last page the content holds; 0 without paging.
  int lastPage() const;

  int m_direction = kVertical;
  engine::LayerColor* m_contentLayer = nullptr;
  bool m_lockX = false;
  bool m_lockY = false;
  bool m_touching = false;
  bool m_moved = true;
  int m_bounceState = 0;
  float m_velocityY = 0;
  float m_velocityX = 0;
  float m_lastY = 0;
  float m_lastX = 0;
  float m_moveDistance = 0;
  float m_sinceMove = 0;
  bool m_paging = false;
  float m_pageWidth = 0;
  int m_page = 0;
  engine::Sprite* m_scrollBar = nullptr;
  engine::Sprite* m_scrollThumb = nullptr;
  engine::Vec2 m_thumbOrigin;
};
