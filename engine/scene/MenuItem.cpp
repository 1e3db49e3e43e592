/*
 * Implements a pressable node: activate runs the callback when the item is enabled, and
 * rectInWorld gives the area that touches are tested against.
 */
#include "engine/scene/MenuItem.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
  auto* item = new MenuItem();
  item->setCallback(std::move(callback));
  return autoreleasedOrNull(item, item->init());
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item (closing its popup); it lives until the call ends.
  RefPtr<MenuItem> keep(this);
  // A copy is called because the callback may set a new one on this item, which would destroy the
  // function while it runs.
  Callback callback = callback_;
  callback(this);
}

Rect MenuItem::rectInWorld() const {
  const Size& size = getContentSize();
  // Takes the upright box around the four transformed corners. A 10 x 10 item turned by 45 degrees
  // gets a box of about 14.1 x 14.1, so its empty corners count as hits too.
  const Vec2 corners[] = {convertToWorldSpace({0, 0}), convertToWorldSpace({size.width, 0}),
                          convertToWorldSpace({0, size.height}),
                          convertToWorldSpace({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
