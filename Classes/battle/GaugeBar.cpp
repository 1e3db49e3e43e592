/*
 * Builds a bar-type progress timer whose midpoint fixes the left edge and whose change rate varies
 * only the width.
 */
#include "battle/GaugeBar.h"

#include "engine/scene/Sprite.h"

engine::ProgressTimer* GaugeBar::create(const std::string& picture) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint({0.0f, 0.5f});
  bar->setBarChangeRate({1.0f, 0.0f});
  return bar;
}
