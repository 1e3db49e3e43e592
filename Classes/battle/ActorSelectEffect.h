#pragma once
// The turn effect under the player's fighter whose turn it is: the "myturn" effect,
// a glow in front of the fighter and two rings behind it, the last one looping.
#include "battle/SkillEffectView.h"

class ActorSelectEffect : public SkillEffectView {
 public:
  ActorSelectEffect(engine::Node* fieldLayer, int fighterZ, bool mirrored);

  // The front glow and the first ring play once, the second ring loops.
  void playEffect();
};
