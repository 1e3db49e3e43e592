#pragma once
// How the world screens' lists take touches: begin and move go to the list's scroll
// view, and on the end only a tap inside the view acts, on the row under the point.
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Touch;
struct Vec2;
}  // namespace engine
class ScrollLayer;

class ScrollTap {
 public:
  // Hands a touch begin to the view when it lands on its content.
  static void began(ScrollLayer* view, const engine::Touch* touch);
  static void moved(ScrollLayer* view, const engine::Touch* touch);
  // Hands the end to the view; true when it was a tap inside the view.
  static bool endedAsTap(ScrollLayer* view, const engine::Touch* touch);
  // Whether a world point lies on the node's own rectangle.
  static bool holds(const engine::Node* node, const engine::Vec2& worldPoint);
  // The index of the first of `rows` that holds a world point; -1 when none does.
  template <class Row>
  static int rowAt(const std::vector<engine::RefPtr<Row>>& rows, const engine::Vec2& worldPoint) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (holds(rows[i].get(), worldPoint)) return static_cast<int>(i);
    }
    return -1;
  }
};
