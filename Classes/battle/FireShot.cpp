/*
 * Sends a series of shots at each living target and applies the skill as each shot's effect ends.
 * onAction places the effects at the owner and hands out consecutive slots; launch fixes the aim
 * and the wait, and fly moves the shot. playEffectEnd then finds the slot of the ended effect and
 * hits the target stored there. The slot number is what ties effect, flight and target together.
 */
#include "battle/FireShot.h"

#include <algorithm>
#include <cmath>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "core/GameUtil.h"

namespace {

constexpr float kDefaultInterval = 0.1f;
constexpr float kShotEaseRate = 3.0f;

struct ShotPattern {
  int skillId;
  int shots;
  float interval;
};
const ShotPattern kPatterns[] = {
    {8, 2, 0.4f}, {44, 4, 0.1f}, {63, 2, 0.4f}, {64, 3, 0.2f}, {174, 2, 0.4f}};

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

std::unique_ptr<SkillObject> FireShot::create() {
  return std::unique_ptr<SkillObject>(new FireShot());
}

// Skills in kPatterns ignore the strike count: skill 44 fires 4 shots 0.1 s apart whatever is
// passed. An unlisted skill with 3 strikes fires 3 at the default interval. Without a shot effect
// only the base settings apply.
void FireShot::setAttackInfo(int strikes, float percent) {
  SkillObject::setAttackInfo(strikes, percent);
  if (!hasShotEffect()) return;
  shots_ = strikes;
  interval_ = kDefaultInterval;
  for (const ShotPattern& pattern : kPatterns) {
    if (pattern.skillId == getSkillId()) {
      shots_ = pattern.shots;
      interval_ = pattern.interval;
    }
  }
}

void FireShot::placeShotsAtOwner(int count) {
  for (int slot = 0; slot < count; ++slot) {
    if (SkillEffectSkeleton* shot = shotEffectAt(slot)) {
      shot->setPosition(owner_->getBonePosition("skilleff", ownerIsEnemy()));
    }
  }
}

void FireShot::launch(int slot, Actor* target, float wait, float speed, float linger) {
  SkillEffectSkeleton* shot = shotEffectAt(slot);
  if (!shot) return;
  shotTargets_[slot] = target;
  // The aim is taken here, before the wait, so a target that moves later is not followed.
  const engine::Vec2 point =
      target->getBonePosition("hiteff", target->getCamp() == eActorCamp_Enemy);
  shot->playEffect(true, GameUtil::getAngle(shot->getPosition(), point));
  // The flight is kept by slot, so each timer's task holds only the skill and the
  // slot and fits its own room.
  flights_[slot] = {shot, point, speed, linger};
  owner_->getContext().clock().runAfter(this, wait, [this, slot] { fly(slot); });
}

void FireShot::fly(int slot) {
  const Flight& flight = flights_[slot];
  SkillEffectSkeleton* shot = flight.shot;
  // Speed becomes a duration: 250 points at 500 a second take 0.5 s. The speed must therefore not
  // be zero.
  shot->moveTo(flight.point, distance(shot->getPosition(), flight.point) / flight.speed,
               TimedMove::EaseIn, kShotEaseRate, [this, slot] {
                 SkillEffectSkeleton* arrived = flights_[slot].shot;
                 owner_->getContext().clock().runAfter(this, flights_[slot].linger,
                                                       [arrived] { arrived->playEffectEnd(); });
               });
}

bool FireShot::onAction() {
  if (!hasShotEffect()) return SkillObject::onAction();
  const int shots = std::max(shots_, 0);
  // An upper limit, since dead targets are counted here but skipped below. When slots run short,
  // the later targets get fewer shots or none.
  const int total = std::min(kEffectSlots, static_cast<int>(targets_.size()) * shots);
  placeShotsAtOwner(total);
  int next = 0;
  for (Actor* target : standingTargets()) {
    if (!target->isAlive()) continue;
    for (int i = 0; i < shots && next < total; ++i, ++next) {
      launch(next, target, static_cast<float>(i) * interval_, kShotSpeed, 0.0f);
    }
  }
  return true;
}

void FireShot::playEffectEnd(SkillEffectSkeleton* effect) {
  // A beam that fires shots returns when its first shot ends, as any beam does.
  SkillObject::playEffectEnd(effect);
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    if (shotEffects_.peek(slot) != effect || !shotTargets_[slot]) continue;
    Actor* target = shotTargets_[slot];
    // Cleared before the hit, so a second end of the same effect cannot apply the skill again.
    shotTargets_[slot] = nullptr;
    onEffect(target);
    return;
  }
}
