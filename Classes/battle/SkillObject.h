#pragma once
// One skill of a fighter, kept for the whole battle and used any number of times:
// it collects its targets, plays its effects, applies its two effect entries to each
// target (by force type) and tells the turn loop when all it started has ended.
// Skills that stage their effect differently derive from it.
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleClock.h"
#include "battle/ChangeHpInfo.h"
#include "battle/SkillEffectSkeleton.h"
#include "battle/SkillEffectSlots.h"
#include "core/SkillData.h"
#include "core/SkillSlot.h"

class Actor;

// A skill of a fighter: {skill id, level}.
using MonSkillData = SkillSlot;

class SkillObject {
 public:
  static constexpr int kEffectSlots = SkillEffectSlots::kCount;  // shot and hit effects
  static constexpr int kCommonReadyEffect = 1;
  static constexpr int kSpecialReadyEffect = 102;
  static constexpr int kRootHitEffect = 108;  // placed at the target's root bone

  static std::unique_ptr<SkillObject> create();
  virtual ~SkillObject();
  SkillObject(const SkillObject&) = delete;
  SkillObject& operator=(const SkillObject&) = delete;

  // False without an owner, for a skill id missing from the table, or when the
  // effects cannot be made.
  bool initSkillObject(Actor* owner, const MonSkillData& skill);

  // With a target: adds it. Without: the automatic targets (false when there are
  // none). For an active skill the owner's lastTarget and each target's lastAttacker
  // are written.
  virtual bool setTargetActors(Actor* target);
  virtual void playShotEffect(Actor* from);
  virtual void playAttackedEffect(Actor* target);
  virtual void delayAttack();
  // The moment of impact: applies the skill (onAction) and starts the end check.
  virtual bool useSkill();
  virtual void playEffectEnd(SkillEffectSkeleton* effect);
  virtual bool initResource();
  virtual bool onAction();
  virtual ChangeHpInfo calcDamage(Actor* target);
  virtual void setAttackInfo(int strikes, float percent);

  // Applies the skill to one target: passive triggers, evasion, both effect entries.
  bool onEffect(Actor* target);
  void regDelayAttak(float delay);
  void playReadyEffect();
  void playSpecialReadyEffect();
  bool checkAllPlayEffectEnd() const;
  // Checks every 0.1 s for the end of the use (also when the use never fired).
  void startEndCheck();

  Actor* getTargetActor() const { return targets_.empty() ? nullptr : targets_.front(); }
  const std::vector<Actor*>& getTargets() const { return targets_; }
  void clearTargets() { targets_.clear(); }
  const skillData* getSkillRow() const { return row_; }
  int getSkillId() const { return skillId_; }
  int getStrikesLeft() const { return strikesLeft_; }
  void setStrikesLeft(int strikes) {
    strikesLeft_ = strikes;
    wakeEndCheck();
  }
  float getDamagePercent() const { return damagePercent_; }
  int getPendingDelayedAttacks() const { return pendingDelayedAttacks_; }
  int getLastDamage() const { return lastDamage_; }
  const SkillEffectSkeleton* getShotEffect(int n) const;
  const SkillEffectSkeleton* getHitEffect(int n) const;
  bool isActive() const;
  bool isAttack() const;

 protected:
  SkillObject() = default;

  // Rules that special skills change. Whether force 1 deals its damage now.
  virtual bool dealsDamageNow() const { return true; }
  // Whether force 18 kills: a percent roll against the entry's value.
  virtual bool rollsInstantDeath(const skillForce& force);
  // Whether force 21 heals the whole camp on this application.
  virtual bool takesTeamHeal() { return true; }
  // Projectile skills keep a pair of shot and hit effects in every slot, whatever
  // their target kind.
  virtual bool usesEveryEffectSlot() const { return false; }
  // Skills that stage their applications count the pending ones themselves.
  void setPendingDelayedAttacks(int count) { pendingDelayedAttacks_ = count; }

  // --- staging of the skill classes (SkillObjectStaging.cpp) -------------------------
  bool ownerIsEnemy() const;
  // The centre of the opposing formation: x 380 for the player's side, 100 for the
  // enemy's; y 84.
  engine::Vec2 farSide() const;
  // (240, the window's top) and (240, half of that), in the 480-wide battle layout.
  static engine::Vec2 topCentre();
  static engine::Vec2 screenCentre();
  // Shot effect n, made when missing; null beyond the slots or without a row.
  SkillEffectSkeleton* shotEffectAt(int n);
  // Shot effect n at `at` (or at the fighter's bone), played once.
  void playShotAt(int n, engine::Vec2 at);
  void playShotAt(int n, const Actor& fighter, const char* bone);
  // Effect entry n (0 or 1) at the skill's level.
  skillForce effectEntry(int n) const;
  // Whether any effect entry has the force type.
  bool hasForce(int forceType) const;
  // A percent roll against each effect entry of force 18 (instant death); true when
  // one succeeds.
  bool rollDeath();
  // The battle scene's screen effects.
  void darkenBackground(float fadeOut, float hold, float fadeIn);
  void shakeScreen(float seconds, float strength);
  // A sweep across the field (a dash, a typhoon): every waiting target that `reached`
  // says the sweep has got to is hit and leaves the list; the sweep's `check` timer
  // stops once the list is empty.
  void hitReached(std::vector<Actor*>& waiting, const std::function<bool(const Actor&)>& reached,
                  BattleClock::TimerId& check);
  // Moves `count` random elements to the end, one after the other, with the battle's
  // rolls: how the staged skills shuffle their targets.
  void shuffle(std::vector<Actor*>& fighters, int count);

  void playAt(SkillEffectSkeleton* effect, const Actor& fighter, const char* bone);
  // The targets as they stand, for a walk whose applications may change them: copied
  // into the skill's spare list (no use of the skill runs inside another).
  const std::vector<Actor*>& standingTargets();

  Actor* owner_ = nullptr;
  const skillData* row_ = nullptr;
  std::vector<Actor*> targets_;
  std::vector<Actor*> spareTargets_;
  // The ready effects hold one slot each.
  SkillEffectSlots readyEffect_;
  SkillEffectSlots commonReadyEffect_;
  SkillEffectSlots specialReadyEffect_;
  SkillEffectSlots shotEffects_;
  SkillEffectSlots hitEffects_;

 private:
  void afterTickForEnd();
  // The end check is held while its answer cannot change; an effect's end, a
  // delayed attack or a change of the strikes left lets it fire again.
  void wakeEndCheck();
  void applyForce(const skillForce& force, Actor* target);
  void addBuff(int buffId, Actor* target, const skillForce& force, bool stackable);
  void heal(Actor* target, double amount);
  void queueAttackTriggers(Actor* target);

  int skillId_ = 0;
  int skillLevel_ = 0;
  int pendingDelayedAttacks_ = 0;
  int strikesLeft_ = 0;
  float damagePercent_ = 100.0f;
  int lastDamage_ = 0;
  BattleClock::TimerId endCheck_ = BattleClock::kNoTimer;
  bool endCheckHeld_ = false;  // held until an effect's end, a delayed attack or a strike
};
