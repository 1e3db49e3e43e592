#pragma once
// A text that slides sideways through its box when it is wider than the box.
#include <string>

#include "framework/MarqueeNode.h"

namespace engine {
class Label;
}

class LabelTTFScroll : public MarqueeNode {
 public:
  // White fill leaves the label's own colour; a stroke shows when its colour is not
  // white or its width is above 0.
  static LabelTTFScroll* create(const std::string& text, const std::string& font, float fontSize,
                                float boxWidth, const engine::Color3B& fill,
                                const engine::Color3B& stroke, float strokeWidth);

  engine::Label* getLabel() const;

 private:
  LabelTTFScroll() = default;
};
