/*
 * Draws one effect as up to three skeletal animations that are placed, flown and hidden together,
 * passing over the slots the constructor left empty. The animations start hidden, play shows them,
 * and end stops and hides them until the next play. Flights are engine actions under one shared
 * tag, so a new position, a new flight or the end can stop the flight before it.
 */
#include "battle/SkillEffectView.h"

#include "engine/actions/Actions.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr int kMoveTag = 2301;
// Blend modes of the slots' `use` values 2 and 3.
constexpr int kBlendAdditive = 0;
constexpr int kBlendScreen = 4;

std::string animationName(int slot) { return "animation" + std::to_string(slot + 1); }

}  // namespace

SkillEffectView::Description SkillEffectView::Description::of(const skillEffectData& row) {
  Description description;
  description.name = row.name;
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) {
    description.use[slot] = row.use[slot];
    description.front[slot] = row.is_front[slot];
  }
  return description;
}

bool SkillEffectView::filesExist(const std::string& name) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  return !name.empty() && !files->fullPathForFilename(name + ".json").empty() &&
         !files->fullPathForFilename(name + ".atlas").empty();
}

// When a file is missing the view stays without animations: later calls then move and show
// nothing, though isShowing still follows play and end.
SkillEffectView::SkillEffectView(const Description& description, engine::Node* layer, int frontZ,
                                 int backZ, bool mirrored)
    : description_(description) {
  if (!filesExist(description.name)) return;
  // Made from the last slot to the first, as the layers stack.
  for (int slot = kSkillEffectAnimations - 1; slot >= 0; --slot) {
    // A use of 0 or less leaves the slot null; a positive value other than 2 and 3 keeps the
    // animation's own blend mode.
    if (description.use[slot] <= 0) continue;
    engine::SkeletonAnimation* animation = engine::SkeletonAnimation::createWithFile(
        description.name + ".json", description.name + ".atlas", kScale);
    if (description.use[slot] == 2) animation->setBlendMode(kBlendAdditive);
    if (description.use[slot] == 3) animation->setBlendMode(kBlendScreen);
    if (mirrored) animation->setScaleX(-1.0f);
    animation->setVisible(false);
    if (layer) layer->addChild(animation, description.front[slot] ? frontZ : backZ);
    animations_[slot] = animation;
  }
}

SkillEffectView::~SkillEffectView() {
  for (auto& animation : animations_) {
    // The layer holds the animation as a child too, so dropping the reference here alone would
    // leave it on the field.
    if (animation) animation->removeFromParent();
  }
}

engine::SkeletonAnimation* SkillEffectView::getAnimation(int slot) const {
  return slot >= 0 && slot < kSkillEffectAnimations ? animations_[slot].get() : nullptr;
}

void SkillEffectView::playSlot(int slot, bool loop, float rotation) {
  engine::SkeletonAnimation* animation = animations_[slot].get();
  if (!animation) return;
  animation->setAnimation(0, animationName(slot), loop);
  animation->setRotation(rotation);
  animation->setVisible(true);
}

void SkillEffectView::play(bool loop, float rotation) {
  showing_ = true;
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) playSlot(slot, loop, rotation);
}

void SkillEffectView::end() {
  showing_ = false;
  for (auto& animation : animations_) {
    if (!animation) continue;
    animation->stopActionByTag(kMoveTag);
    animation->clearTracks();
    animation->setVisible(false);
  }
}

void SkillEffectView::setPosition(engine::Vec2 at) {
  for (auto& animation : animations_) {
    if (!animation) continue;
    // A flight still running would overwrite the new position at its next step.
    animation->stopActionByTag(kMoveTag);
    animation->setPosition(at);
  }
}

void SkillEffectView::move(const TimedMove& flight) {
  for (auto& animation : animations_) {
    if (!animation) continue;
    animation->stopActionByTag(kMoveTag);
    animation->setPosition(flight.from);
    // Each animation needs a move of its own, since an action drives one node. An easing other
    // than the two below leaves the move linear.
    engine::ActionInterval* run = engine::MoveTo::create(flight.seconds, flight.to);
    if (flight.easing == TimedMove::EaseIn) run = engine::EaseIn::create(run, flight.rate);
    if (flight.easing == TimedMove::EaseInOut) run = engine::EaseInOut::create(run, flight.rate);
    // The tag goes on the outermost action, the one that is run; set before the easing wraps it,
    // stopActionByTag would not find it.
    run->setTag(kMoveTag);
    animation->runAction(run);
  }
}

bool SkillEffectView::isMoving() const {
  for (const auto& animation : animations_) {
    if (animation && animation->getActionByTag(kMoveTag)) return true;
  }
  return false;
}

void SkillEffectView::setZOrder(int zOrder) {
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) {
    engine::SkeletonAnimation* animation = animations_[slot].get();
    // A view made without a layer has no parent to reorder in. With `zOrder` 10 the front
    // animations go to 11 and the others to 9, leaving 10 free between them.
    if (!animation || !animation->getParent()) continue;
    animation->getParent()->reorderChild(animation,
                                         description_.front[slot] ? zOrder + 1 : zOrder - 1);
  }
}
