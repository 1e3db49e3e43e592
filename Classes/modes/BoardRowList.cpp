/*
 * Keeps a scroll view filled with equally high rows and turns touches into a chosen row. create
 * must run before setRows has an effect, and each setRows call throws the previous rows away. A
 * touch passes through touchBegan, touchMoved and touchEnded, which share m_dragging, so a touch
 * that began outside the list is ignored to its end.
 */
#include "modes/BoardRowList.h"

#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "framework/ScrollLayer.h"

void BoardRowList::create(engine::Node* parent, const engine::Rect& rect) {
  remove();
  m_view = ScrollLayer::scrollViewWithRect(rect, ScrollLayer::kVertical);
  m_view->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  parent->addChild(m_view);
}

void BoardRowList::remove() {
  if (m_view) m_view->removeFromParent();
  m_view = nullptr;
  // Ends a touch in progress, so that touchMoved and touchEnded do not use the null view.
  m_dragging = false;
}

void BoardRowList::setRows(const std::vector<engine::Node*>& rows, float width, float rowHeight,
                           float x, bool keepPosition) {
  if (!m_view) return;
  // Read before the content is emptied and resized, either of which could shift it.
  const engine::Vec2 kept = m_view->getContentLayerPosition();
  engine::LayerColor* content = m_view->getContentLayer();
  content->removeAllChildren();
  const float height = rowHeight * static_cast<float>(rows.size());
  m_view->setContentLayerSize(engine::Size(width, height));
  const float top = m_view->getContentLayerSize().height;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->setAnchorPoint({0.0f, 0.0f});
    // With three rows of height 50 and a content height of 150, the rows sit at y 100, 50 and 0.
    rows[i]->setPosition(x, top - rowHeight * static_cast<float>(i + 1));
    content->addChild(rows[i], 0, static_cast<int>(i));
  }
  if (keepPosition) m_view->setContenctLayerPosition(kept);
  m_view->resumeScrollTimer();
}

int BoardRowList::rowCount() const {
  return m_view ? static_cast<int>(m_view->getContentLayer()->getChildren().size()) : 0;
}

bool BoardRowList::touchBegan(const engine::Touch* touch) {
  m_dragging = m_view && m_view->getIsTouchInContentLayer(touch->getLocation());
  if (m_dragging) m_view->touchBegan(touch->getLocation());
  return m_dragging;
}

void BoardRowList::touchMoved(const engine::Touch* touch) {
  if (m_dragging) m_view->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

engine::Node* BoardRowList::touchEnded(const engine::Touch* touch) {
  if (!m_dragging) return nullptr;
  m_dragging = false;
  const engine::Vec2 point = touch->getLocation();
  if (m_view->touchEnded(point, touch->getPreviousLocation())) return nullptr;
  // Rows scrolled out of the window keep their bounding boxes, so without this check a hidden row
  // could be picked.
  if (!m_view->getScissorRect().containsPoint(point)) return nullptr;
  for (engine::Node* row : m_view->getContentLayer()->getChildren()) {
    if (hits(row, point)) return row;
  }
  return nullptr;
}

bool BoardRowList::hits(const engine::Node* node, const engine::Vec2& worldPoint) {
  const engine::Node* parent = node->getParent();
  // The bounding box is in the parent's coordinates, so the world point is converted to those
  // first.
  return parent && node->isVisible() &&
         node->getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint));
}
