/*
 * Loads the mark's skeleton and switches it between looping one kind's animation on track 0 and
 * being hidden.
 */
#include "world/ProgressMark.h"

#include "engine/skeleton/SkeletonAnimation.h"

engine::SkeletonAnimation* ProgressMark::create(float scale) {
  return engine::SkeletonAnimation::createWithFile("newClearQuest.json", "newClearQuest.atlas",
                                                   scale);
}

const char* ProgressMark::animationOf(Kind kind) {
  switch (kind) {
    case Quest:
      return "quest";
    case New:
      return "new";
    case Clear:
      return "clear";
    case None:
      break;
  }
  return "";
}

void ProgressMark::show(engine::SkeletonAnimation* mark, Kind kind) {
  if (!mark) return;
  if (kind == None) {
    // Clearing the tracks drops the old loop, so the hidden mark holds no animation until a later
    // show() sets one.
    mark->clearTracks();
    mark->setVisible(false);
    return;
  }
  mark->setAnimation(0, animationOf(kind), true);
  mark->setVisible(true);
}
