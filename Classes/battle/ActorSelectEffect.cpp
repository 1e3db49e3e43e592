/*
 * Describes the "myturn" effect as one front and two back slots, one depth step before and behind
 * the fighter, and starts them.
 */
#include "battle/ActorSelectEffect.h"

namespace {

SkillEffectView::Description turnEffect() {
  SkillEffectView::Description description;
  description.name = "myturn";
  const int use[kSkillEffectAnimations] = {2, 1, 1};
  const bool front[kSkillEffectAnimations] = {true, false, false};
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) {
    description.use[slot] = use[slot];
    description.front[slot] = front[slot];
  }
  return description;
}

}  // namespace

ActorSelectEffect::ActorSelectEffect(engine::Node* fieldLayer, int fighterZ, bool mirrored)
    : SkillEffectView(turnEffect(), fieldLayer, fighterZ + 1, fighterZ - 1, mirrored) {}

void ActorSelectEffect::playEffect() {
  play(false, 0.0f);
  // Comes after play, so that the last slot ends up looping.
  playSlot(kSkillEffectAnimations - 1, true, 0.0f);
}
