/*
 * Joins shared, read-only skeleton data to a playback state of the node's own. The factories build
 * a node on the placeholder, then initWithData swaps in the real data together with a new state.
 * Once the node has entered the scene, its scheduled update drives that state.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/Log.h"

namespace engine {

// state_ is built from data_, so data_ has to stay declared before it in the class.
SkeletonAnimation::SkeletonAnimation() : data_(SkeletonData::placeholder()), state_(data_) {}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                     const std::string& atlasFile, float scale) {
  return createWithData(SkeletonData::load(jsonFile, atlasFile, scale));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
  auto* node = new SkeletonAnimation();
  return autoreleasedOrNull(node, node->initWithData(std::move(data)));
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
  if (!data || !init()) return false;
  data_ = std::move(data);
  // Built from data_, as the parameter has been moved from. The whole state is replaced, so
  // listeners, mixes or a time scale set earlier would be lost.
  state_ = AnimationState(data_);
  return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  return state_.setAnimation(track, name, loop);
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (!data_->hasSkin(name)) {
    logWarning("skeleton: no skin \"%s\"", name.c_str());
    return false;
  }
  skin_ = name;
  return true;
}

bool SkeletonAnimation::findBone(const std::string& name, Vec2& position) const {
  // Cleared first because the lookup leaves `position` untouched when the bone is not found.
  position = Vec2();
  return data_->findBone(name, position);
}

Vec2 SkeletonAnimation::getBonePosition(const std::string& name) const {
  Vec2 position;
  findBone(name, position);
  return position;
}

Rect SkeletonAnimation::getSkeletonBoundingBox() const {
  return getNodeToParentTransform().apply(getSkeletonBounds());
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::update(float dt) { state_.update(dt); }

}  // namespace engine
