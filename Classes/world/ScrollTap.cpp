/*
 * Splits a list's touch between scrolling and tapping: begin and move feed the scroll view, and
 * the end counts as a tap only if the view did not claim it.
 */
#include "world/ScrollTap.h"

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "framework/ScrollLayer.h"

void ScrollTap::began(ScrollLayer* view, const engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (view->getIsTouchInContentLayer(point)) view->touchBegan(point);
}

void ScrollTap::moved(ScrollLayer* view, const engine::Touch* touch) {
  view->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

bool ScrollTap::endedAsTap(ScrollLayer* view, const engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (view->touchEnded(point, touch->getPreviousLocation())) return false;
  // Rows scrolled out of the view still have rectangles, so a point outside the visible window
  // must not select one.
  return view->getScissorRect().containsPoint(point);
}

bool ScrollTap::holds(const engine::Node* node, const engine::Vec2& worldPoint) {
  const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
  const engine::Size size = node->getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
