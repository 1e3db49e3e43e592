/*
 * Draws the tower as a still body sprite with an animated skeleton on top, both children of one
 * node placed on the field. build() must succeed before playAnimation() is used, because it
 * creates the skeleton that method drives.
 */
#include "battle/DefenceTowerView.h"

#include "battle/Actor.h"

namespace {

constexpr float kMixSeconds = 0.2f;
constexpr float kSkeletonScale = 0.5f;
constexpr float kSkeletonRaise = 13.0f;

// The tower's skeleton knows only these four animations.
const char* const kMixes[][2] = {{"idle1", "idle2"},
                                 {"idle1", "attack2a"},
                                 {"idle2", "attack2a"},
                                 {"attack2a", "attack2b"},
                                 {"attack2b", "idle1"}};

}  // namespace

DefenceTowerView* DefenceTowerView::create(const Actor& tower, engine::Layer* field) {
  auto* view = new DefenceTowerView(tower);
  // The outcome of build() decides whether the caller gets the view or null; a null field counts
  // as failure.
  return engine::autoreleasedOrNull(view, view->build(field));
}

bool DefenceTowerView::build(engine::Layer* field) {
  if (!init() || !field) return false;
  body_ = engine::Sprite::create("tower_body.png");
  // Anchored at the middle of its bottom edge, the body stands on the node's position.
  body_->setAnchorPoint({0.5f, 0.0f});
  addChild(body_);
  skeleton_ = engine::SkeletonAnimation::createWithFile("tower_bot.json", "tower_bot.atlas",
                                                        kSkeletonScale);
  for (const auto& mix : kMixes) skeleton_->setMix(mix[0], mix[1], kMixSeconds);
  skeleton_->setPosition(0.0f, kSkeletonRaise);
  addChild(skeleton_, 1);
  skeleton_->setAnimation(0, "idle1", true);
  setPosition(tower_.getPosition());
  // Lower on the field means further in front: y 152 gives order 848, y 100 gives 900.
  field->addChild(this, 1000 - static_cast<int>(tower_.getPosition().y));
  return true;
}

void DefenceTowerView::playAnimation(const std::string& name, bool loop, float timeScale) {
  skeleton_->setAnimation(0, name, loop);
  // A scale of zero or less falls back to normal speed.
  skeleton_->setTimeScale(timeScale > 0.0f ? timeScale : 1.0f);
}
