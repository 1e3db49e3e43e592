#include "battle/SkillEffectSlots.h"

void SkillEffectSlots::setUp(BattleContext& context, SkillObject& skill, const Actor& fighter,
                             int effectId, int held) {
  context_ = &context;
  skill_ = &skill;
  fighter_ = &fighter;
  effectId_ = effectId;
  // Only a row that exists gives held effects, as when they were made at once.
  held_ = SkillEffectSkeleton::findRow(effectId) ? held : 0;
}

SkillEffectSkeleton* SkillEffectSlots::at(int n) const {
  if (n < 0 || n >= kCount) return nullptr;
  if (!slots_[n] && held(n)) place(n, effectId_);
  return slots_[n].get();
}

SkillEffectSkeleton* SkillEffectSlots::make(int n, int effectId) {
  if (n < 0 || n >= kCount || !context_) return nullptr;
  if (!at(n)) place(n, effectId);
  return slots_[n].get();
}

SkillEffectSkeleton* SkillEffectSlots::idle(int effectId) {
  for (int i = 0; i < kCount; ++i) {
    if (held(i) || slots_[i]) {
      SkillEffectSkeleton* effect = at(i);
      if (effect && !effect->isVisible()) return effect;
    }
  }
  for (int i = 0; i < kCount; ++i) {
    if (!slots_[i] && !held(i)) return make(i, effectId);
  }
  // Every slot busy: the effect is left out rather than one in flight cut short.
  return nullptr;
}

bool SkillEffectSlots::anyPlaying() const {
  for (int i = 0; i < madeEnd_; ++i) {
    if (slots_[i] && slots_[i]->isVisible()) return true;
  }
  return false;
}

void SkillEffectSlots::place(int n, int effectId) const {
  slots_[n] = SkillEffectSkeleton::create(*context_, skill_, *fighter_, effectId);
  if (slots_[n] && n >= madeEnd_) madeEnd_ = n + 1;
}
