/*
 * Keeps the held node inside a clipping window and moves it left on every update while it is wider
 * than the box. hold resets all sliding state, so it serves both the first node and a replacement.
 */
#include "framework/MarqueeNode.h"

namespace {

constexpr const char* kSlideUpdate = "MarqueeNode.step";

}  // namespace

bool MarqueeNode::init() {
  if (!Node::init()) return false;
  m_window = engine::Node::create();
  m_window->setClippingEnabled(true);
  addChild(m_window);
  return true;
}

void MarqueeNode::hold(engine::Node* moved, float boxWidth) {
  if (m_moved) m_moved->removeFromParent();
  unschedule(kSlideUpdate);
  m_moved = moved;
  m_scrolling = false;
  m_startX = 0;
  m_distance = 0;
  if (!moved) return;
  // Measured through the bounding box, so the node's own scale counts.
  m_movedSize = moved->getBoundingBox().size;
  moved->setAnchorPoint({0, 0});
  moved->setPosition(0, 0);
  m_window->setContentSize({boxWidth, m_movedSize.height});
  m_window->addChild(moved);
  if (m_movedSize.width > boxWidth) {
    setContentSize({boxWidth, m_movedSize.height});
    m_scrolling = true;
    schedule([this](float dt) { step(dt); }, kSlideUpdate);
  } else {
    setContentSize(m_movedSize);
  }
}

void MarqueeNode::step(float dt) {
  // While hidden the distance does not grow, so the slide resumes where it paused.
  if (!isVisibleInTree()) return;
  m_distance += dt * kPointsPerSecond;
  float x = m_startX - m_distance;
  // For a node 160 wide in a box of 100, the node leaves at -160 and re-enters at 100.
  if (x < -m_movedSize.width) {
    m_startX = getContentSize().width;
    m_distance = 0;
    x = m_startX;
  }
  m_moved->setPositionX(x);
}
