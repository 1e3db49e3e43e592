#pragma once
// The vertical list of rows that the friends and mail boards share: one row height,
// rows laid from the top, the scroll position kept over a redraw, and the touch
// forwarding that tells a tap on a row from a drag.
#include <vector>

#include "engine/base/Types.h"

class ScrollLayer;
namespace engine {
class Node;
class Touch;
}  // namespace engine

class BoardRowList {
 public:
  // A list over `rect` of `parent` with the tall scroll bar.
  void create(engine::Node* parent, const engine::Rect& rect);
  // Removes the list from its parent.
  void remove();
  ScrollLayer* view() const { return m_view; }

  // Replaces the rows: row i (tag i) at (x, content height - rowHeight (i + 1)), anchor
  // (0, 0); with `keepPosition` the view stays where it was.
  void setRows(const std::vector<engine::Node*>& rows, float width, float rowHeight, float x,
               bool keepPosition);
  int rowCount() const;

  // Touch forwarding; began answers whether the touch started in the list.
  bool touchBegan(const engine::Touch* touch);
  void touchMoved(const engine::Touch* touch);
  // The row under a tap that ended inside the list; null after a drag or elsewhere.
  engine::Node* touchEnded(const engine::Touch* touch);

  // Whether `node` (a row's child) lies under the world point.
  static bool hits(const engine::Node* node, const engine::Vec2& worldPoint);

 private:
  ScrollLayer* m_view = nullptr;
  bool m_dragging = false;
};
