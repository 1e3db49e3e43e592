#pragma once
// The motion a fighter plays when it uses a skill, chosen by the skill's animation
// type: run up, wind up, strike (once or more), run back. The motion decides when
// the skill fires and when the fighter is idle again. Each step waits for its
// animation's length x 0.9, as the presentation gives the length.
#include <string>

#include "battle/FighterAnimation.h"
#include "engine/base/Types.h"

class Actor;
class SkillObject;

class AttackMotion {
 public:
  // The skill table's `aniType`.
  enum AniType { None = 0, Melee = 1, Range = 2, Near = 3, Penetrate = 4, Beam = 5 };
  // A melee skill with this shot effect steps back between strikes.
  static constexpr int kStepBackShotEffect = 90;

  explicit AttackMotion(Actor& owner) : owner_(owner) {}
  ~AttackMotion();
  AttackMotion(const AttackMotion&) = delete;
  AttackMotion& operator=(const AttackMotion&) = delete;

  // Starts the motion of `skill` (Actor::onAttack).
  void start(SkillObject* skill);
  // Ends a running motion at once (the fighter fell): no more steps, no strikes left,
  // and the skill's end check runs so the battle goes on.
  void abort();
  // A beam skill's shot effect ended: the beam returns (when it is still that
  // skill's motion).
  void attackBeamComeBack(const SkillObject* beamSkill);
  bool isRunning() const { return skill_ != nullptr; }

 private:
  void attackMeleeMove();
  void attackMeleeReady();
  void attackMeleeAttack();
  void attackMeleeComeBackDelay();
  void attackMeleeComeBack();
  void attackRangeAttack();
  void attackNearMove();
  void attackNearReady();
  void attackNearAttack();
  void attackNearComeBack();
  void attackPenetrateMove1();
  void attackPenetrateMove2();
  void attackPenetrateAttack();
  void attackPenetrateComeBack();
  void attackBeamMove();
  void attackBeamReady();
  void attackBeamAttack();
  void attackEnd();

  using Step = void (AttackMotion::*)();

  // Runs to the main target's near side, `gap` further off, then `next`.
  template <Step next>
  void approach(float gap);
  // Winds up with the skill's ready effect, then `next`.
  template <Step next>
  void windUp();
  // The skill's moment of impact; false when it ended the motion.
  bool fire();
  // Stops the pending step and move (every step starts with this).
  void stopActions();
  // Plays the animation once and returns its length x 0.9.
  float play(FighterAnimation animation, float timeScale = 1.0f);
  // The step is a template argument, so that the timer's task holds only the motion
  // (and the move's end) and fits in the task's own room instead of the heap.
  template <Step step>
  void after(float seconds);
  // The same with a small callable of the motion's own.
  template <typename Task>
  void after(float seconds, Task step);
  // Runs to `to` in `seconds`, then `step` (none: just arrives).
  template <Step step>
  void moveTo(engine::Vec2 to, float seconds, bool eased = true);
  void runHome();
  // +1 for the enemy side (standing on the right), -1 for the player's.
  float side() const;
  Actor* mainTarget() const;
  bool mainTargetAlive() const;
  float halfWidth(const Actor& actor) const;

  Actor& owner_;
  SkillObject* skill_ = nullptr;
  int pendingTimers_ = 0;  // set and not fired since the last stop
};
