#pragma once
// What the tower of a tower battle shows: its body with the tower skeleton on top,
// on the field layer. None of a fighter's pieces (HP frame, gauges, marks, numbers):
// the tower is never a target and never hit.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

class Actor;

class DefenceTowerView : public engine::Node {
 public:
  static DefenceTowerView* create(const Actor& tower, engine::Layer* field);

  const Actor& getActor() const { return tower_; }
  engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
  engine::Sprite* getBody() const { return body_; }
  void playAnimation(const std::string& name, bool loop, float timeScale);

 private:
  explicit DefenceTowerView(const Actor& tower) : tower_(tower) {}
  bool build(engine::Layer* field);

  const Actor& tower_;
  engine::Sprite* body_ = nullptr;
  engine::SkeletonAnimation* skeleton_ = nullptr;
};
