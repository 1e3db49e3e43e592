/*
 * Builds a menu button from one localized picture, using a grey-tinted second sprite as its
 * pressed look.
 */
#include "modes/ButtonColumn.h"

#include "core/GameUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace ButtonColumn {

namespace {
const engine::Color3B kPressedTint(100, 100, 100);
}  // namespace

engine::MenuItemSprite* makeButton(const char* picture, int tag,
                                   const engine::MenuItem::Callback& pressed) {
  const char* shown = GameUtil::getFileName2MultiLanguage(picture);
  // The tint belongs to the sprite, so the pressed look needs its own sprite or the normal one
  // would darken too.
  engine::Sprite* darkened = engine::Sprite::create(shown);
  darkened->setColor(kPressedTint);
  engine::MenuItemSprite* button =
      engine::MenuItemSprite::create(engine::Sprite::create(shown), darkened, nullptr, pressed);
  button->setTag(tag);
  button->setAnchorPoint({1.0f, 1.0f});
  return button;
}

}  // namespace ButtonColumn
