/*
 * Builds the shared background of a result window: a shade scaled to the window size and two text
 * skeletons, handed back through the caller's array.
 */
#include "battle/ResultBackdrop.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

void ResultBackdrop::add(engine::Node* shadeParent, engine::Node* textParent,
                         engine::SkeletonAnimation* (&texts)[2]) {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  engine::Sprite* shade = engine::Sprite::create("bg_shadow.png");
  shade->setAnchorPoint({0.0f, 0.0f});
  const engine::Size picture = shade->getContentSize();
  // An empty picture keeps its scale, as the division below would otherwise be by zero.
  if (picture.width > 0.0f && picture.height > 0.0f) {
    shade->setScale(size.width / picture.width, size.height / picture.height);
  }
  shadeParent->addChild(shade);
  for (int n = 0; n < 2; ++n) {
    texts[n] =
        engine::SkeletonAnimation::createWithFile("result_txt.json", "result_txt.atlas", 0.5f);
    texts[n]->setPosition(size.width * 0.5f, size.height - 50.0f);
    textParent->addChild(texts[n]);
  }
  texts[0]->setBlendMode(0);
}
