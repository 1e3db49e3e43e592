/*
 * Creates and places labels, and scales down those too wide for their space.
 */
#include "modes/BoardLabel.h"

#include "engine/scene/Label.h"
#include "framework/LanguageFont.h"

namespace BoardLabel {

engine::Label* create(const std::string& text, float size, const engine::Vec2& anchor,
                      const engine::Vec2& at) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  made->setAnchorPoint(anchor);
  made->setPosition(at);
  return made;
}

// At a limit of 160, a label 200 wide gets scale 0.8; narrower ones keep theirs.
void fitWidth(engine::Label* label, float width) {
  const float shown = label->getContentSize().width;
  if (shown > width && shown > 0.0f) label->setScale(width / shown);
}

}  // namespace BoardLabel
