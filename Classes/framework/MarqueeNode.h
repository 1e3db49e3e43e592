#pragma once
// Slides a node that is wider than its box sideways through a clipped window, 50
// points a second, re-entering from the right once it has passed out on the left.
// A node that fits its box stands still. The base of LabelTTFScroll and LayerScroll.
#include "engine/scene/Node.h"

class MarqueeNode : public engine::Node {
 public:
  static constexpr float kPointsPerSecond = 50.0f;

  engine::Node* getMovedNode() const { return m_moved; }
  engine::Node* getWindow() const { return m_window; }
  bool isScrolling() const { return m_scrolling; }

 protected:
  MarqueeNode() = default;
  bool init() override;
  // Puts `moved` in the window (replacing the node held before) for a box this wide.
  void hold(engine::Node* moved, float boxWidth);

 private:
  void step(float dt);

  engine::Node* m_window = nullptr;
  engine::Node* m_moved = nullptr;
  engine::Size m_movedSize;
  bool m_scrolling = false;
  float m_startX = 0;
  float m_distance = 0;
};
