#pragma once
// What every battle result window stands on: the shade stretched over the window and
// the two result-text animations at the top, the first drawn with blend type 0.
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

class ResultBackdrop {
 public:
  // Adds the shade to `shadeParent` and the two texts to `textParent`, into `texts`.
  static void add(engine::Node* shadeParent, engine::Node* textParent,
                  engine::SkeletonAnimation* (&texts)[2]);
};
