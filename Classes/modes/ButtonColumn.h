#pragma once
// The column of picture buttons down the right edge of the hub's building windows
// (house, laboratory, arena, guild).
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}  // namespace engine

namespace ButtonColumn {

// A button of `picture` in the current language, darkened while pressed, anchored at
// its top right corner and tagged `tag`.
engine::MenuItemSprite* makeButton(const char* picture, int tag,
                                   const engine::MenuItem::Callback& pressed);

}  // namespace ButtonColumn
