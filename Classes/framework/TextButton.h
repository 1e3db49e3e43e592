#pragma once
// The common text button: "common_button.png" with a caption picture in the current
// language on it, in its normal, pressed and disabled looks.
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}  // namespace engine

namespace TextButton {

// `textPicture` is the caption's base name; its language variant is the one shown.
engine::MenuItemSprite* make(const char* textPicture, const engine::MenuItem::Callback& pressed);

}  // namespace TextButton
