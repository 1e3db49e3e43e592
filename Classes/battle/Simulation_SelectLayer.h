#pragma once
// A preview panel of the simulator's set-up screen: the chosen monster's skeleton
// playing the chosen animation in a loop (the attacks as whole attack loops), with
// its id and name and a stat preview scaled by the size typed into the panel.
#include <functional>
#include <string>

#include "engine/actions/FiniteTimeAction.h"

#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"

struct monData;

class Simulation_SelectLayer : public engine::Layer {
 public:
  static constexpr float kCheckSeconds = 0.1f;

  static Simulation_SelectLayer* create();

  void onEnter() override;
  // Shows a monster; an empty size or animation keeps the current one.
  void setInit(const monData* monster, const char* size, const char* animation);
  // The attack loops: melee (true) or ranged.
  void onAttack(bool melee);
  void tick(float dt);

  // The stat preview's factor: the square root of the size, times 0.1 (1 without a size).
  static double sizeFactor(const std::string& size);

  engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
  engine::EditBox* getSizeBox() const { return sizeBox_; }
  engine::Label* getLabel(int n) const { return labels_[n]; }
  const std::string& getAnimationName() const { return animation_; }

 private:
  bool init() override;
  void rebuild();
  void playAnimation();
  // One step of an attack loop: plays `name`, then `next` after 0.9 of its length.
  void step(const char* name, engine::FiniteTimeAction* alongside,
            const std::function<void()>& next);
  void attackEnd();

  engine::SkeletonAnimation* skeleton_ = nullptr;
  engine::Label* labels_[4] = {};  // name, HP, attack, speed
  engine::EditBox* sizeBox_ = nullptr;
  std::string appliedSize_ = "100";
  const monData* monster_ = nullptr;
  std::string animation_ = "idle1";
  engine::Vec2 start_{50.0f, 170.0f};
};
