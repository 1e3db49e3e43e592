#pragma once
// The presentation of a battle nobody watches: it shows nothing and answers with
// nominal lengths, so the headless runner takes the same course a shown battle
// takes with skeletons of those lengths.
#include "battle/BattlePresentation.h"

class NullBattlePresentation : public BattlePresentation {
 public:
  static constexpr float kEffectLength = 0.5f;

  bool showsFighters() const override { return false; }
  float animationLength(const Actor& actor, FighterAnimation animation) const override;
  float effectAnimationLength(const skillEffectData& row, int slot) const override;
  engine::Vec2 boneOffset(const Actor& actor, std::string_view bone) const override;
  engine::Size skeletonSize(const Actor& actor) const override;
};
