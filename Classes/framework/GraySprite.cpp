/*
 * Builds sprites from a whole picture or a part of one, and switches them between the grey and the
 * normal shader, keeping the grey flag in step.
 */
#include "framework/GraySprite.h"

GraySprite* GraySprite::create(const std::string& picture) {
  auto* sprite = new GraySprite();
  return engine::autoreleasedOrNull(sprite, sprite->initWithPicture(picture, false));
}

GraySprite* GraySprite::create(const std::string& picture, const engine::Rect& rect) {
  auto* sprite = new GraySprite();
  return engine::autoreleasedOrNull(sprite, sprite->initWithPictureRect(picture, rect));
}

void GraySprite::setGray(bool gray) {
  setShaderProgram(gray ? kShaderGrey : kShaderPositionTextureColor);
  setGrey(gray);
}
