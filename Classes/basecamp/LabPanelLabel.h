#pragma once
// A text of the laboratory screens' left panel in the current language's font, placed
// by its anchor and added under its parent.
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace LabPanelLabel {

engine::Label* create(const std::string& text, float size, const engine::Vec2& at,
                      const engine::Vec2& anchor, engine::Node* parent);

}  // namespace LabPanelLabel
