/*
 * Builds the looping or still "equip" skeleton as a child of a holder, which then keeps it alive.
 */
#include "basecamp/TeamMark.h"

#include "core/GameUtil.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace teammark {

namespace {

constexpr float kScale = 0.5f;

}  // namespace

engine::SkeletonAnimation* add(engine::Node* holder) {
  engine::SkeletonAnimation* mark =
      engine::SkeletonAnimation::createWithFile("equip.json", "equip.atlas");
  mark->setScale(kScale);
  holder->addChild(mark);
  return mark;
}

// `old` may be null on the first showing. The caller must keep the returned pointer, since the
// former mark has left the holder.
engine::SkeletonAnimation* replay(engine::Node* holder, engine::SkeletonAnimation* old) {
  if (old) old->removeFromParent();
  engine::SkeletonAnimation* mark = add(holder);
  mark->setAnimation(0, GameUtil::getFileName2MultiLanguage("animation"), true);
  mark->setVisible(true);
  return mark;
}

}  // namespace teammark
