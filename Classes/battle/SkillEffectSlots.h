#pragma once
// A skill's shot or hit effects: up to 20 effects of one row of the skill-effect
// table. The skill holds its first `held` slots from the start, but each effect is
// made only when first asked for: most uses play one or two of them, and a fresh
// effect is the same whenever it is made (not playing, standing nowhere).
#include <memory>

#include "battle/SkillEffectSkeleton.h"

class Actor;
class BattleContext;
class SkillObject;

class SkillEffectSlots {
 public:
  static constexpr int kCount = 20;

  // The skill's effects of `effectId` at `fighter`; slots 0 to `held` - 1 are held.
  void setUp(BattleContext& context, SkillObject& skill, const Actor& fighter, int effectId,
             int held);

  // Slot n, made when it is held and not made yet; null beyond the slots, for a slot
  // not held and never made, or when the effect id has no row.
  SkillEffectSkeleton* at(int n) const;
  // Slot n as it stands, never made by asking: for what a fresh effect would answer
  // the same (not playing, not the one that ended).
  const SkillEffectSkeleton* peek(int n) const {
    return n >= 0 && n < kCount ? slots_[n].get() : nullptr;
  }
  // Slot n, made of `effectId` when missing even if not held.
  SkillEffectSkeleton* make(int n, int effectId);
  // The first slot not playing (a held one never made counts), else a new effect of
  // `effectId` in the first empty slot; null when every slot is busy.
  SkillEffectSkeleton* idle(int effectId);
  bool anyPlaying() const;

 private:
  bool held(int n) const { return n >= 0 && n < held_; }
  void place(int n, int effectId) const;

  BattleContext* context_ = nullptr;
  SkillObject* skill_ = nullptr;
  const Actor* fighter_ = nullptr;
  int effectId_ = 0;
  int held_ = 0;
  mutable int madeEnd_ = 0;  // one past the last slot made: the checks look no further
  // Made on first use by the const getters too: a made effect answers as the held
  // one would have.
  mutable std::unique_ptr<SkillEffectSkeleton> slots_[kCount];
};
