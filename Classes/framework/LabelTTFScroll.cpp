/*
 * Makes a styled label and hands it to the marquee base, which decides whether it has to slide.
 * Styling comes before hold, because hold measures the label only once.
 */
#include "framework/LabelTTFScroll.h"

#include "engine/scene/Label.h"

namespace {

constexpr engine::Color3B kWhite(255, 255, 255);

}  // namespace

LabelTTFScroll* LabelTTFScroll::create(const std::string& text, const std::string& font,
                                       float fontSize, float boxWidth, const engine::Color3B& fill,
                                       const engine::Color3B& stroke, float strokeWidth) {
  auto* holder = new LabelTTFScroll();
  if (!holder->init()) return engine::autoreleasedOrNull(holder, false);
  engine::Label* label = engine::Label::createWithTTF(text, font, fontSize);
  if (fill != kWhite) label->setColor(fill);
  if (stroke != kWhite || strokeWidth > 0) {
    label->enableOutline(engine::Color4B(stroke.r, stroke.g, stroke.b, 255),
                         static_cast<int>(strokeWidth));
  }
  holder->hold(label, boxWidth);
  return engine::autoreleased(holder);
}

engine::Label* LabelTTFScroll::getLabel() const {
  // The cast holds because create puts a Label in the holder, and both the constructor and hold
  // are closed to outside callers.
  return static_cast<engine::Label*>(getMovedNode());
}
