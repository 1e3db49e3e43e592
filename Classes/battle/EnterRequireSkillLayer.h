#pragma once
// A leader cut-in: a side's leader monster slides in across the screen over a
// background effect, stays while the effect plays and slides back out. Side 1 plays
// mirrored. Nothing starts it on its own; a screen sets the leaders and plays a side.
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"

class EnterRequireSkillLayer : public engine::Layer {
 public:
  enum State { kIdle = 0, kPlaying = 1, kFinished = 2 };
  static constexpr float kSlideSeconds = 0.5f;

  static EnterRequireSkillLayer* create();

  // The leader of `side` (0 or 1); an id the monster table does not know shows nothing.
  void setLeaderMonster(int side, int monId);
  void play(int side);
  // State 0 also forgets the side.
  void setState(int state);

  int getState() const { return state_; }
  int getSide() const { return side_; }
  engine::SkeletonAnimation* getBackgroundEffect() const { return background_; }
  engine::SkeletonAnimation* getMonster(int side) const;

 private:
  bool init() override;

  int state_ = kIdle;
  int side_ = -1;
  engine::SkeletonAnimation* background_ = nullptr;
  engine::SkeletonAnimation* monsters_[2] = {};
};
