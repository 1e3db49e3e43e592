// What the skill classes stage besides the plain use: effects placed and played at
// points of the field, the far side and the screen's centre, darkening and shakes,
// death rolls and the shuffle of fighters.
#include <algorithm>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/SkillObject.h"
#include "core/GameConstants.h"
#include "engine/director/Director.h"

namespace {

constexpr float kLayoutWidth = kDesignWidth;
constexpr float kLayoutHeight = kDesignHeight;
constexpr float kCentreX = 240.0f;
constexpr float kFarSideFriendX = 380.0f;
constexpr float kFarSideEnemyX = 100.0f;
// Comes to 84.
constexpr float kFarSideY = 104.0f - 20.0f;
// The type that applyForce resolves through rollsInstantDeath.
constexpr int kInstantDeathForce = 18;

// The window's height in the 480-wide battle layout; the layout's own without a window.
float layoutTop() {
  // Scales the height by the same factor as the width: a window of 960 by 640 gives 640 * 480 /
  // 960 = 320. A width of zero would divide by zero, hence the fallback.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width <= 0.0f) return kLayoutHeight;
  return window.height * kLayoutWidth / window.width;
}

}  // namespace

bool SkillObject::ownerIsEnemy() const { return owner_->getCamp() == eActorCamp_Enemy; }

engine::Vec2 SkillObject::farSide() const {
  return {ownerIsEnemy() ? kFarSideEnemyX : kFarSideFriendX, kFarSideY};
}

engine::Vec2 SkillObject::topCentre() { return {kCentreX, layoutTop()}; }

engine::Vec2 SkillObject::screenCentre() { return {kCentreX, layoutTop() * 0.5f}; }

// The slot number may lie beyond the slots, so callers have to expect null; StormLightning relies
// on this to limit its bolts.
SkillEffectSkeleton* SkillObject::shotEffectAt(int n) {
  if (!row_) return nullptr;
  return shotEffects_.make(n, row_->shotEffect);
}

void SkillObject::playShotAt(int n, engine::Vec2 at) {
  SkillEffectSkeleton* effect = shotEffectAt(n);
  if (!effect) return;
  effect->setPosition(at);
  effect->playEffect(false, 0.0f);
}

// The second argument of getBonePosition is true for a fighter of the enemy camp, as in the other
// places that put an effect on a bone.
void SkillObject::playShotAt(int n, const Actor& fighter, const char* bone) {
  playShotAt(n, fighter.getBonePosition(bone, fighter.getCamp() == eActorCamp_Enemy));
}

// Reads row_ without a check, unlike shotEffectAt, so the skill must have been initialised first.
skillForce SkillObject::effectEntry(int n) const { return row_->getForce(n, skillLevel_); }

bool SkillObject::hasForce(int forceType) const {
  for (int n = 0; n < kSkillEffectCount; ++n) {
    if (effectEntry(n).type == forceType) return true;
  }
  return false;
}

// Goes on after a success, so the number of rolls drawn depends on the entries and not on the
// luck. With entries of 30 and 20, rolls of 50 and 10 still give true through the second.
bool SkillObject::rollDeath() {
  bool dies = false;
  for (int n = 0; n < kSkillEffectCount; ++n) {
    const skillForce force = effectEntry(n);
    if (force.type == kInstantDeathForce && owner_->getContext().rolls().percent() < force.value) {
      dies = true;
    }
  }
  return dies;
}

void SkillObject::darkenBackground(float fadeOut, float hold, float fadeIn) {
  owner_->getContext().presentation().backGroundBlackEffect(fadeOut, hold, fadeIn);
}

void SkillObject::shakeScreen(float seconds, float strength) {
  owner_->getContext().presentation().shake(seconds, strength);
}

void SkillObject::hitReached(std::vector<Actor*>& waiting,
                             const std::function<bool(const Actor&)>& reached,
                             BattleClock::TimerId& check) {
  for (auto it = waiting.begin(); it != waiting.end();) {
    Actor* target = *it;
    if (!reached(*target)) {
      ++it;
      continue;
    }
    // Taken out before the skill is applied, so a target is hit once by a sweep. The iterator
    // stays in use across onEffect, so nothing that runs in there may change this list.
    it = waiting.erase(it);
    onEffect(target);
  }
  // Also reached when the list was empty from the start, so a sweep without targets stops at its
  // first check. The id is reset so that it no longer names a cancelled timer.
  if (!waiting.empty()) return;
  owner_->getContext().clock().cancel(check);
  check = BattleClock::kNoTimer;
}

void SkillObject::shuffle(std::vector<Actor*>& fighters, int count) {
  // An empty list would make the remainder below divide by zero.
  if (fighters.empty()) return;
  const long size = static_cast<long>(fighters.size());
  for (int move = 0; move < count; ++move) {
    const long picked = owner_->getContext().rolls().next() % size;
    // Takes the picked element out and closes the gap: picking index 1 in A B C D gives A C D B.
    std::rotate(fighters.begin() + picked, fighters.begin() + picked + 1, fighters.end());
  }
}
