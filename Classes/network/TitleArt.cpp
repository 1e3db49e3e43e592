/*
 * Builds the title picture from four skeletons made from the same files, each looping its own
 * animation at a place derived from the window size.
 */
#include "network/TitleArt.h"

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace TitleArt {

void addTo(engine::Node* scene) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const struct {
    const char* animation;
    float x, y;
  } parts[] = {{"4_center_n", win.width / 2, win.height / 2},
               {"3_bottom_n", win.width / 2, 0},
               {"2_center_s", win.width / 2, win.height / 2},
               {"1_center_n", win.width / 2, win.height / 2}};
  for (const auto& part : parts) {
    // Each part needs its own skeleton, since a second animation on track 0 would replace the
    // first.
    auto* skeleton = engine::SkeletonAnimation::createWithFile("title.json", "title.atlas", 0.5f);
    skeleton->setAnimation(0, part.animation, true);
    skeleton->setPosition(part.x, part.y);
    scene->addChild(skeleton);
  }
}

}  // namespace TitleArt
