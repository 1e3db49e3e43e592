#pragma once
// A button of one picture, as the dungeon walk's buttons are: pressed (and, when asked,
// disabled) it shows a copy tinted with the shared pressed colour.
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemSprite;
}

engine::MenuItemSprite* pictureButton(const char* picture, bool withDisabled,
                                      engine::MenuItem::Callback callback);
