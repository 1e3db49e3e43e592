#pragma once
// A skeletal animation on screen: a node that plays the animations of one skeleton
// (SkeletonData) on tracks (AnimationState). Nothing is drawn; the node keeps what a
// renderer would read: the skin, the blend mode, the playing animations and where
// the bones stand. It advances every frame while it runs, by the frame time (which
// the scheduler's time scale already scaled) times its own time scale.
//
// A skeleton whose files are missing is a placeholder (see SkeletonData): every
// animation plays with the default length, so screens and battles go on without art.
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Node {
 public:
  // Public for createAndInit; build nodes with the factories.
  SkeletonAnimation();
  // Never null: a placeholder stands in for missing or unreadable files.
  static SkeletonAnimation* createWithFile(const std::string& jsonFile,
                                           const std::string& atlasFile, float scale = 1.0f);
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& getData() const { return *data_; }
  bool isPlaceholder() const { return data_->isPlaceholder(); }

  // --- playing ---
  bool setAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track) { state_.clearTrack(track); }
  void clearTracks() { state_.clearTracks(); }
  std::string getCurrentAnimation(int track = 0) const { return state_.getCurrent(track); }
  bool isComplete(int track = 0) const { return state_.isComplete(track); }
  // Seconds of the named animation; 0 for one the skeleton lacks.
  float getAnimationDuration(const std::string& name) const { return data_->getDuration(name); }
  void setMix(const std::string& from, const std::string& to, float seconds) {
    state_.setMix(from, to, seconds);
  }
  void setTimeScale(float scale) { state_.setTimeScale(scale); }
  float getTimeScale() const { return state_.getTimeScale(); }
  AnimationState& getState() { return state_; }
  const AnimationState& getState() const { return state_; }

  // --- what it shows ---
  // False (the skin unchanged) for a skin the skeleton lacks.
  bool setSkin(const std::string& name);
  const std::string& getSkin() const { return skin_; }
  // The blend mode a renderer would use; kOwnBlending keeps the skeleton's own.
  static constexpr int kOwnBlending = -1;
  void setBlendMode(int mode) { blendMode_ = mode; }
  int getBlendMode() const { return blendMode_; }
  // The bone's setup position in this node's space; false (and (0, 0)) without it.
  bool findBone(const std::string& name, Vec2& position) const;
  Vec2 getBonePosition(const std::string& name) const;
  // The setup pose's bounds in this node's space, and in its parent's.
  Rect getSkeletonBounds() const { return data_->getBounds(); }
  Rect getSkeletonBoundingBox() const;

  void onEnter() override;
  void update(float dt) override;

 private:
  bool initWithData(std::shared_ptr<const SkeletonData> data);

  std::shared_ptr<const SkeletonData> data_;
  AnimationState state_;
  std::string skin_ = "default";
  int blendMode_ = kOwnBlending;
};

}  // namespace engine
