#pragma once
// The raid screens' numbers in the digit strip "numberset_a.png", and a share with its
// percent sign after it.
#include <string>

#include "engine/base/Types.h"

namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

namespace RaidDigits {

engine::LabelAtlas* create(const std::string& text);
// The number and "numberset_aPer.png" side by side, the pair centred on `at`.
engine::Node* withPercent(const std::string& number, const engine::Vec2& at);
// Tints the pair (or a number) made here.
void tint(engine::Node* digits, const engine::Color3B& colour);

}  // namespace RaidDigits
