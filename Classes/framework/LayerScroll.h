#pragma once
// A layer that slides sideways through its box when it is wider than the box.
#include "framework/MarqueeNode.h"

class LayerScroll : public MarqueeNode {
 public:
  static LayerScroll* create(engine::Node* layer, float boxWidth);
  // Replaces the held layer, keeping the window.
  void setLayer(engine::Node* layer, float boxWidth);

 private:
  LayerScroll() = default;
};
