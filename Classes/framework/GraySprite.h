#pragma once
// A sprite that can be drawn in grey: the picture's brightness alone, without the
// node's colour and opacity.
#include "engine/scene/Sprite.h"

class GraySprite : public engine::Sprite {
 public:
  static GraySprite* create(const std::string& picture);
  static GraySprite* create(const std::string& picture, const engine::Rect& rect);

  void setGray(bool gray);

 private:
  GraySprite() = default;
};
