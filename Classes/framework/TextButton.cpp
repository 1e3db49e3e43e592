/*
 * Has GameUtil::createButton fill three sprite pointers from the frame and the translated caption,
 * then joins them with the press callback in one menu item.
 */
#include "framework/TextButton.h"

#include "core/GameUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace TextButton {

engine::MenuItemSprite* make(const char* textPicture, const engine::MenuItem::Callback& pressed) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* down = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage(textPicture),
                         &normal, &down, &disabled);
  return engine::MenuItemSprite::create(normal, down, disabled, pressed);
}

}  // namespace TextButton
