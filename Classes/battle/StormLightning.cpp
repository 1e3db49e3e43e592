/*
 * Plans all bolts of a storm at once and then lets them fall by a timer. onAction shuffles the
 * targets, gives each bolt a slot, a place and a time, and counts it as pending; skillStartTick
 * fires those whose time has passed. The pending count holds until the last bolt is done and then
 * drops to zero in one step.
 */
#include "battle/StormLightning.h"

#include "battle/Actor.h"
#include "battle/BattleContext.h"

namespace {

constexpr float kTickInterval = 0.1f;
constexpr float kBoltStep = 0.2f * 0.7f;

}  // namespace

std::unique_ptr<SkillObject> StormLightning::create() {
  return std::unique_ptr<SkillObject>(new StormLightning());
}

bool StormLightning::onAction() {
  // The skill object is used many times, so what an earlier use left is cleared.
  bolts_.clear();
  elapsed_ = 0.0f;
  setPendingDelayedAttacks(0);
  const int turns = effectEntry(0).turn;
  const int perTarget = turns > 0 ? turns : 1;
  std::vector<Actor*> order = targets_;
  shuffle(order, 3 * static_cast<int>(order.size()));
  int k = 0;
  for (Actor* target : order) {
    if (!target->isAlive()) continue;
    for (int j = 0; j < perTarget; ++j) {
      const int slot = k * perTarget + j;
      SkillEffectSkeleton* bolt = shotEffectAt(slot);
      // Only as many bolts as there are effect slots fall.
      if (!bolt) continue;
      bolt->setPosition(target->getBonePosition("root", target->getCamp() == eActorCamp_Enemy));
      // With three bolts per target, the third bolt (j 2) of the second living target (k 1) uses
      // slot 5 and falls at (1 + 6) * 0.14 = 0.98 s.
      bolts_.push_back({static_cast<float>(k + j * perTarget) * kBoltStep, slot, target, false});
      setPendingDelayedAttacks(getPendingDelayedAttacks() + 1);
    }
    ++k;
  }
  BattleClock& clock = owner_->getContext().clock();
  clock.cancel(tick_);
  tick_ = clock.runEvery(this, kTickInterval, [this](float dt) { skillStartTick(dt); });
  return true;
}

void StormLightning::skillStartTick(float dt) {
  elapsed_ += dt;
  bool allFired = true;
  for (Bolt& bolt : bolts_) {
    if (bolt.fired) continue;
    if (bolt.time >= elapsed_) {
      allFired = false;
      continue;
    }
    bolt.fired = true;
    // A bolt whose target has fallen meanwhile is spent without effect, so it cannot hold up the
    // end.
    if (bolt.target->getHp() > 0) {
      if (SkillEffectSkeleton* effect = shotEffects_.at(bolt.effect))
        effect->playEffect(false, 0.0f);
      onEffect(bolt.target);
    }
  }
  // Also true with no bolts at all, so an empty storm ends at its first tick.
  if (!allFired) return;
  setPendingDelayedAttacks(0);
  owner_->getContext().clock().cancel(tick_);
  tick_ = BattleClock::kNoTimer;
}
