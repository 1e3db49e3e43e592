/*
 * Works out which part of a sprite a bar shows at a given percentage; nothing is drawn. The node
 * copies the sprite's size once, at creation, and getShownRect measures from that copy, so a later
 * resize of the sprite does not change the bar.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  return autoreleasedOrNull(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite) {
    logError("ProgressTimer: no sprite");
    return false;
  }
  if (!init()) return false;
  sprite_ = sprite;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(sprite->getContentSize());
  return true;
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::getShownRect() const {
  const Size& size = getContentSize();
  const float shown = percentage_ / 100.0f;
  // Along an axis with change rate 0 the whole extent shows.
  const float fractionX = barChangeRate_.x == 0.0f ? 1.0f : shown;
  const float fractionY = barChangeRate_.y == 0.0f ? 1.0f : shown;
  const float width = size.width * fractionX;
  const float height = size.height * fractionY;
  // The midpoint splits the hidden remainder: a width of 200 at 25 percent shows 50, so midpoint
  // 0.5 gives x = 75 and midpoint 0 gives x = 0.
  const float x = (size.width - width) * midpoint_.x;
  const float y = (size.height - height) * midpoint_.y;
  return Rect(x, y, width, height);
}

}  // namespace engine
