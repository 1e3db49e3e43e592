/*
 * Makes a text in the current language's font and returns it already added to the parent; the
 * anchor picks which point of it lands on the position.
 */
#include "basecamp/LabPanelLabel.h"

#include "engine/scene/Label.h"
#include "framework/LanguageFont.h"

namespace LabPanelLabel {

engine::Label* create(const std::string& text, float size, const engine::Vec2& at,
                      const engine::Vec2& anchor, engine::Node* parent) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  made->setAnchorPoint(anchor);
  made->setPosition(at);
  parent->addChild(made);
  return made;
}

}  // namespace LabPanelLabel
