/*
 * Drives a fighter through a skill as a chain of steps: each plays an animation or a move and
 * books the next one on the battle clock. The chain begins in start and finishes in attackEnd or
 * abort, which clear skill_, the mark of a running motion. Steps use skill_ without testing it, so
 * no timer may outlive the motion. A strike can end the motion from inside fire, so steps that go
 * on afterwards check its result first.
 */
#include "battle/AttackMotion.h"

#include <utility>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/FlashAttack.h"
#include "battle/SkillObject.h"
#include "core/GameConstants.h"
#include "engine/base/Log.h"

namespace {

constexpr float kStepShare = 0.9f;                 // a step lasts its animation's length x 0.9
constexpr float kFieldCentreX = kDesignWidth / 2;  // of the battle layout
constexpr float kFieldWidth = kDesignWidth;
constexpr float kOffField = 50.0f;
constexpr float kCentreGap = 50.0f;  // penetrate and beam stand this far from the centre
constexpr float kNearGap = 50.0f;    // near strikes stand this far from the target
constexpr float kApproachDrop = -5.0f;
constexpr float kStepBackDistance = 100.0f;
constexpr float kStepBackSeconds = 0.1f;
constexpr float kStepBackPause = 0.3f;
constexpr float kDashScale = 3.0f;  // the penetrate run-up plays three times as fast
constexpr float kPenetrateStrikeShare = 0.7f;
constexpr float kEngulfShare = 0.2f;

}  // namespace

// Booked tasks hold a pointer to this motion, so they must be gone from the clock before it is.
AttackMotion::~AttackMotion() { owner_.getContext().clock().cancelAll(this); }

float AttackMotion::side() const { return owner_.getCamp() == eActorCamp_Enemy ? 1.0f : -1.0f; }

Actor* AttackMotion::mainTarget() const { return skill_ ? skill_->getTargetActor() : nullptr; }

bool AttackMotion::mainTargetAlive() const {
  Actor* target = mainTarget();
  return target && target->isAlive();
}

float AttackMotion::halfWidth(const Actor& actor) const {
  return owner_.getContext().presentation().skeletonSize(actor).width * 0.5f;
}

void AttackMotion::stopActions() {
  // Mostly called by the step that just fired: then nothing is left to cancel.
  if (pendingTimers_ > 0) owner_.getContext().clock().cancelAll(this);
  pendingTimers_ = 0;
  owner_.stopMove();
}

// The returned length ignores timeScale, so a caller that speeds the animation up must divide by
// the same factor. An animation of 1.0 s returns 0.9.
float AttackMotion::play(FighterAnimation animation, float timeScale) {
  owner_.setAnimation(animation, false, timeScale);
  return owner_.getContext().presentation().animationLength(owner_, animation) * kStepShare;
}

template <typename Task>
void AttackMotion::after(float seconds, Task step) {
  ++pendingTimers_;
  owner_.getContext().clock().runAfter(this, seconds, [this, step] {
    // Lowered before the step runs, because the step's own stopActions reads the count and should
    // see only timers that are still waiting.
    --pendingTimers_;
    step();
  });
}

template <AttackMotion::Step step>
void AttackMotion::after(float seconds) {
  after(seconds, [this] { (this->*step)(); });
}

template <AttackMotion::Step step>
void AttackMotion::moveTo(engine::Vec2 to, float seconds, bool eased) {
  owner_.startMove(to, seconds, eased);
  ++pendingTimers_;
  owner_.getContext().clock().runAfter(this, seconds, [this, to] {
    --pendingTimers_;
    // Sets the exact end point, so the next step starts from there however far the move had come.
    owner_.setPosition(to);
    if constexpr (step != nullptr) (this->*step)();
  });
}

void AttackMotion::runHome() {
  stopActions();
  moveTo<&AttackMotion::attackEnd>(owner_.getHomePosition(), play(FighterAnimation::Attack1e));
}

void AttackMotion::start(SkillObject* skill) {
  skill_ = skill;
  if (!skill) return;
  switch (skill->getSkillRow()->getAniType()) {
    case Melee:
      after<&AttackMotion::attackMeleeMove>(play(FighterAnimation::Attack1a));
      break;
    case Range: {
      const float length = play(FighterAnimation::Attack2a);
      skill->playReadyEffect();
      after<&AttackMotion::attackRangeAttack>(length);
      break;
    }
    case Near:
      after<&AttackMotion::attackNearMove>(play(FighterAnimation::Attack1a));
      break;
    case Penetrate:
      after<&AttackMotion::attackPenetrateMove1>(play(FighterAnimation::Attack1a));
      break;
    case Beam:
      after<&AttackMotion::attackBeamMove>(play(FighterAnimation::Attack1a));
      break;
    case None:
      // This type has no steps, so skill_ is cleared before the skill fires: should the user fall
      // by it, abort finds no motion to end, and the life test below keeps a fallen user from the
      // idle check.
      skill_ = nullptr;
      skill->useSkill();
      skill->setStrikesLeft(skill->getStrikesLeft() - 1);
      if (owner_.isAlive()) owner_.startIdleCheck();
      break;
    default:
      // An unknown motion would never fire the skill nor end it: the use ends here,
      // with the fighter idle.
      engine::logWarning("break!!");
      skill->setStrikesLeft(0);
      skill->startEndCheck();
      skill_ = nullptr;
      owner_.startIdleCheck();
      break;
  }
}

// After a false result skill_ is null, so the caller must return without touching it.
bool AttackMotion::fire() {
  skill_->useSkill();
  // The skill may have felled its own user, which ends the motion.
  return skill_ != nullptr;
}

void AttackMotion::abort() {
  // With no motion running this does nothing, so a fighter that falls while idle starts no end
  // check.
  if (!skill_) return;
  stopActions();
  skill_->setStrikesLeft(0);
  skill_->startEndCheck();
  skill_ = nullptr;
}

// --- melee ---------------------------------------------------------------------------

template <AttackMotion::Step next>
void AttackMotion::approach(float gap) {
  stopActions();
  const float length = play(FighterAnimation::Attack1b);
  Actor* target = mainTarget();
  engine::Vec2 to(0.0f, kApproachDrop);
  if (target) {
    // The fighter stops on its own side of the target. With the target at x 300, 80 wide, and a
    // gap of 50, an enemy stops at 300 + 40 + 50 = 390 and a player's fighter at 210.
    to = target->getPosition() + engine::Vec2(side() * (halfWidth(*target) + gap), kApproachDrop);
  }
  moveTo<next>(to, length);
}

template <AttackMotion::Step next>
void AttackMotion::windUp() {
  stopActions();
  const float length = play(FighterAnimation::Attack1c);
  skill_->playReadyEffect();
  after<next>(length);
}

void AttackMotion::attackMeleeMove() { approach<&AttackMotion::attackMeleeReady>(0.0f); }

void AttackMotion::attackMeleeReady() { windUp<&AttackMotion::attackMeleeAttack>(); }

void AttackMotion::attackMeleeAttack() {
  stopActions();
  // The strike comes before the animation, so a user felled by its own skill does not start the
  // strike animation.
  if (!fire()) return;
  const float length = play(FighterAnimation::Attack1d);
  // Counted down before the delayed check reads it: 3 strikes leave 2, 1 and then 0, so the
  // fighter winds up twice more and then runs home.
  skill_->setStrikesLeft(skill_->getStrikesLeft() - 1);
  skill_->playShotEffect(mainTarget());
  after(length, [this] {
    // Tested first, so this kind of skill steps back after its last strike too;
    // attackMeleeComeBackDelay then chooses between another run and the way home.
    if (skill_->getSkillRow()->getShotEffect() == kStepBackShotEffect) {
      attackMeleeComeBackDelay();
    } else if (skill_->getStrikesLeft() >= 1 && mainTargetAlive()) {
      attackMeleeReady();
    } else {
      attackMeleeComeBack();
    }
  });
}

void AttackMotion::attackMeleeComeBackDelay() {
  stopActions();
  play(FighterAnimation::Idle1);
  // The hop leads away from the target and is shortened by half the fighter's own width: a fighter
  // 60 wide moves 100 - 30 = 70.
  const engine::Vec2 hop(side() * (kStepBackDistance - halfWidth(owner_)), 0.0f);
  // Two timers run from here. The hop lands after 0.1 s with no step of its own, and the one below
  // carries the motion on after 0.4 s.
  moveTo<nullptr>(owner_.getPosition() + hop, kStepBackSeconds, false);
  after(kStepBackSeconds + kStepBackPause, [this] {
    if (skill_->getStrikesLeft() > 0 && mainTargetAlive()) {
      attackMeleeMove();
    } else {
      attackMeleeComeBack();
    }
  });
}

void AttackMotion::attackMeleeComeBack() { runHome(); }

// --- range -----------------------------------------------------------------------------

void AttackMotion::attackRangeAttack() {
  stopActions();
  const float length = play(FighterAnimation::Attack2b);
  // A ranged skill fires once, without counting strikes; attackEnd sets the rest to 0. The fighter
  // never left its place, so no run home follows.
  if (!fire()) return;
  after<&AttackMotion::attackEnd>(length);
}

// --- near ------------------------------------------------------------------------------

void AttackMotion::attackNearMove() { approach<&AttackMotion::attackNearReady>(kNearGap); }

void AttackMotion::attackNearReady() { windUp<&AttackMotion::attackNearAttack>(); }

void AttackMotion::attackNearAttack() {
  stopActions();
  // The same loop as melee, but from a wider gap, without a shot effect or a step back.
  if (!fire()) return;
  const float length = play(FighterAnimation::Attack2b);
  skill_->setStrikesLeft(skill_->getStrikesLeft() - 1);
  after(length, [this] {
    if (skill_->getStrikesLeft() > 0 && mainTargetAlive()) {
      attackNearReady();
    } else {
      attackNearComeBack();
    }
  });
}

void AttackMotion::attackNearComeBack() { runHome(); }

// --- penetrate -------------------------------------------------------------------------

void AttackMotion::attackPenetrateMove1() {
  stopActions();
  const float length = play(FighterAnimation::Attack1b, kDashScale);
  // Aims at the average height of all targets: heights 100, 200 and 300 give 200. The test for an
  // empty list avoids a division by zero and leaves the height at 0.
  float y = 0.0f;
  const auto& targets = skill_->getTargets();
  for (const Actor* target : targets) y += target->getPosition().y;
  if (!targets.empty()) y /= static_cast<float>(targets.size());
  // The run-up animation plays three times as fast, so its time is divided by the same factor: 0.9
  // s becomes 0.3 s.
  moveTo<&AttackMotion::attackPenetrateMove2>({kFieldCentreX + side() * kCentreGap, y},
                                              length / kDashScale);
}

void AttackMotion::attackPenetrateMove2() {
  stopActions();
  const float length = play(FighterAnimation::Attack1b);
  Actor* target = mainTarget();
  // The dash goes towards the target's camp, not by the fighter's own side, and to the left
  // without a target. It ends 50 beyond the field's edge.
  const bool towardsRight = target && target->getCamp() == eActorCamp_Enemy;
  const float x = towardsRight ? kFieldWidth + kOffField : -kOffField;
  moveTo<&AttackMotion::attackPenetrateComeBack>({x, owner_.getPosition().y}, length);
  if (auto* flash = dynamic_cast<FlashAttack*>(skill_)) {
    // The dash itself strikes: the glow comes on a fifth into the run.
    const float raw = length / kStepShare;
    after(raw * kEngulfShare, [flash] { flash->playEngulf(true); });
    // The strike comes after both timers are booked. If it fells the user, abort cancels them;
    // timers booked afterwards would run with skill_ already null.
    attackPenetrateAttack();
    return;
  }
  // The strike falls within the run: a dash of 0.9 s strikes at 0.63 s.
  after<&AttackMotion::attackPenetrateAttack>(length * kPenetrateStrikeShare);
}

// No stopActions here, unlike other steps: the dash is still under way and its arrival timer must
// survive. Nothing follows the strike, so its result is not needed.
void AttackMotion::attackPenetrateAttack() { fire(); }

void AttackMotion::attackPenetrateComeBack() {
  if (auto* flash = dynamic_cast<FlashAttack*>(skill_)) flash->playEngulf(false);
  runHome();
}

// --- beam --------------------------------------------------------------------------------

void AttackMotion::attackBeamMove() {
  stopActions();
  const float length = play(FighterAnimation::Attack1b);
  Actor* target = mainTarget();
  const float y = target ? target->getPosition().y : owner_.getPosition().y;
  moveTo<&AttackMotion::attackBeamReady>({kFieldCentreX + side() * kCentreGap, y}, length);
}

void AttackMotion::attackBeamReady() { windUp<&AttackMotion::attackBeamAttack>(); }

// No timer is booked after the strike: while the shot effect is visible, the motion waits for
// attackBeamComeBack.
void AttackMotion::attackBeamAttack() {
  stopActions();
  if (!fire()) return;
  play(FighterAnimation::Attack2b);
  // The beam returns when its shot effect ends; without one playing it would wait
  // forever, so it returns at once.
  const SkillEffectSkeleton* beam = skill_->getShotEffect(0);
  if (!beam || !beam->isVisible()) runHome();
}

void AttackMotion::attackBeamComeBack(const SkillObject* beamSkill) {
  // The null test keeps a null beamSkill from matching an idle motion, where skill_ is null as
  // well.
  if (skill_ && skill_ == beamSkill) runHome();
}

void AttackMotion::attackEnd() {
  stopActions();
  play(FighterAnimation::Idle1);
  skill_->setStrikesLeft(0);
  // Cleared before the idle check starts, so isRunning is already false by then.
  skill_ = nullptr;
  owner_.startIdleCheck();
}
