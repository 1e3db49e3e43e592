#pragma once
// A label of the social boards in the current language's font, anchored and placed.
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
}

namespace BoardLabel {

engine::Label* create(const std::string& text, float size, const engine::Vec2& anchor,
                      const engine::Vec2& at);
// Shrinks a label wider than `width` to that width.
void fitWidth(engine::Label* label, float width);

}  // namespace BoardLabel
