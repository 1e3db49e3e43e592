/*
 * Has GameUtil make the sprites of one picture and joins them with the callback into a menu item.
 */
#include "world/PictureButton.h"

#include <utility>

#include "core/GameUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

engine::MenuItemSprite* pictureButton(const char* picture, bool withDisabled,
                                      engine::MenuItem::Callback callback) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  // Without withDisabled no third sprite is asked for, and disabled stays null.
  GameUtil::createButton(picture, "", &normal, &pressed, withDisabled ? &disabled : nullptr);
  return engine::MenuItemSprite::create(normal, pressed, disabled, std::move(callback));
}
