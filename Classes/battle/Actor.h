#pragma once
// One fighter of a battle, built from a battle stat block: its battle record (hit
// points, action points, skill cooldowns, current speed), its skills and buffs, its
// turn flow, its damage intake and its passive triggers. What it shows goes to the
// battle's presentation; every wait goes through the battle's clock.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/AttackMotion.h"
#include "battle/BattleClock.h"
#include "battle/BattleIds.h"
#include "battle/BuffManager.h"
#include "battle/ChangeHpInfo.h"
#include "battle/FighterAnimation.h"
#include "battle/SkillEffectSkeleton.h"
#include "battle/TimedMove.h"
#include "battle/SkillObject.h"
#include "core/MonCreateData.h"
#include "core/MonData.h"
#include "engine/base/Types.h"

class BattleContext;

class Actor {
 public:
  // An icon over the HP frame: the buff id and how many buffs of it show it.
  struct BuffIcon {
    int buffId = 0;
    int count = 0;
  };

  // Active skill slots of selectSkill: 0 active 1, 1 active 2, 2 passive, 3 skill 1.
  static constexpr int kCounterSlot = 3;
  static constexpr int kCounterSkillId = 1;
  // counterState
  enum CounterState { CounterNone = 0, CounterReady = 1, CounterRunning = 2 };

  // Null when the monster id is not in the monster table or the maximum HP is
  // below 1.
  static std::unique_ptr<Actor> create(BattleContext& context, const MonCreateData& block, int camp,
                                       engine::Vec2 position, int slot);
  virtual ~Actor();
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Of the monster row (the tower answers its own).
  virtual int getAttribute() const;
  virtual int getSpecies() const;
  virtual std::string getIcon() const;
  virtual int getMonCha() const;

  // --- battle record -------------------------------------------------------------
  int getHp() const { return hp_; }
  int getAp() const { return ap_; }
  // Clamps to 0..100000 and returns what was stored.
  int setAp(int ap);
  // Hit points below 0 become 0; the current speed is reset to 0.
  void setHpAp(int hp, int ap);
  bool isAlive() const { return hp_ > 0; }
  bool isMaxAp() const { return ap_ == kMaxActionPoints; }
  // -1: no skill in the slot, 0: ready, n: turn starts to wait.
  int getActive1SkillRemainTurn() const { return active1Turns_; }
  int getActive2SkillRemainTurn() const { return active2Turns_; }
  void setActive1SkillRemainTurn(int turns) { active1Turns_ = turns; }
  void setActive2SkillRemainTurn(int turns);
  int getSeq() const { return statBlock_.getSeq(); }
  int getID() const { return statBlock_.getMonID(); }
  const MonCreateData& getStatBlock() const { return statBlock_; }
  const monData* getMonRow() const { return monRow_; }
  int getCamp() const { return camp_; }
  int getBattlePosition() const { return battlePosition_; }
  bool isBoss() const { return isBoss_; }
  bool isTower() const { return isTower_; }
  // Rises with every fighter made; the last tie-break of the turn order.
  unsigned getSerial() const { return serial_; }
  BattleContext& getContext() const { return context_; }

  // --- speed (ActorSpeed.cpp) -------------------------------------------------------
  // The speed stat with its buffs.
  int getSpd() const;
  // Rolls the current speed from the speed stat.
  void setCurrentSpd();
  int getCurrentSpd() const { return currentSpd_; }
  // The base of the roll for a speed stat: 1000 at 70, 13 at 1.
  static int speedBase(int speedStat);

  // --- hit points (ActorHitPoints.cpp) -------------------------------------------
  int getMaxHp() const;
  // Resistance 0 to 4 (element order), clamped to 0..100; 0 for other indexes.
  double getResist(int index) const;
  // Attack with buffs, against a target or none.
  int getAtk(const Actor* target) const;
  // Takes a hit: resistances, leader forces, defensive buffs, evasion, criticals,
  // life drain, action-point loss and counterattack arming.
  void attacked(Actor* attacker, const ChangeHpInfo& info);
  // Applies a change of hit points: heals with their blocks and bonuses, damage with
  // its triggers, numbers, and death when they reach 0.
  void setHp(const ChangeHpInfo& info);
  int getLastDamage() const { return lastDamage_; }
  // "critical" (true) or "miss" in front of the state texts.
  void regCri_MissText(bool critical);

  // --- death and revival --------------------------------------------------------------
  void onDead(bool silent);
  void revival(int hpPercent, int ap, bool silent);

  // --- turn flow (ActorTurn.cpp) ------------------------------------------------------
  // True when the battle must now wait (a motion or the player's choice).
  bool turnStart(bool newTurn);
  SkillObject* turnCounter();
  SkillObject* selectSkill(int slot, Actor* target);
  SkillObject* setSkill(int slot, Actor* target);
  SkillObject* autoOn();
  // -1 no skill, 0 active skill 1, 1 active skill 2.
  int selectskillAI() const;
  void showBackGaugeBarEffect(bool on);
  bool checkPassiveTrigger(int trigger, int value);
  bool turnPassive(Actor* target);
  const std::vector<std::unique_ptr<SkillObject>>& getSkills() const { return skills_; }

  Actor* getLastTarget() const { return lastTarget_; }
  Actor* getLastAttacker() const { return lastAttacker_; }
  void setLastTarget(Actor* actor) { lastTarget_ = actor; }
  void setLastAttacker(Actor* actor) { lastAttacker_ = actor; }
  Actor* getCounterTarget() const { return counterTarget_; }
  int getCounterRate() const { return counterRate_; }
  int getCounterState() const { return counterState_; }
  void clearCounter();

  // --- buffs and what they show (ActorBuffMarks.cpp) -----------------------------------
  BuffManager& getBuffManager() { return buffs_; }
  const BuffManager& getBuffManager() const { return buffs_; }
  void playBuffSkeleton(int buffId, bool on);
  void addBuffIcon(int buffId, bool on);
  void regBuffText(int buffId);
  // Shows the front state text once 0.5 s have passed since the last one.
  void playBuffText();
  const std::vector<BuffIcon>& getBuffIcons() const { return buffIcons_; }
  const std::deque<std::string>& getStateTexts() const { return stateTexts_; }
  const SkillEffectSkeleton* getBuffEffect(int buffId) const;

  // --- animation, place and marks ----------------------------------------------------
  void setAnimation(FighterAnimation animation, bool loop, float timeScale = 1.0f);
  void setAnimationIdle();
  FighterAnimation getAnimation() const { return animation_; }
  const std::string& getAnimationName() const { return fighterAnimationName(animation_); }
  bool isAnimationFinished() const;
  // Shows "idle1" or "idle2" (the turn loop waits for this).
  bool isIdle() const;
  void startIdleCheck();
  void stopIdleCheck();
  int getIdleCount() const { return idleCount_; }
  // Mid-move, where the move has got to by now.
  engine::Vec2 getPosition() const;
  engine::Vec2 getHomePosition() const { return homePosition_; }
  // Stands at `position` (a running move ends).
  void setPosition(engine::Vec2 position);
  // Runs from where it stands to `to` in `seconds` of game time, eased in and out
  // (rate 5) or evenly; the presentation shows the same run.
  void startMove(engine::Vec2 to, float seconds, bool eased);
  // A running move stops where it has got to.
  void stopMove();
  // Mid-move: where it stands changes with time.
  bool isMoving() const;
  // A bone's place on the field: the fighter's position plus the bone's offset,
  // mirrored in x when `mirrored`.
  engine::Vec2 getBonePosition(std::string_view bone, bool mirrored) const;
  void showTargetMark(int mark);
  int getTargetMark() const { return targetMark_; }
  void showSelectMark(bool on);
  AttackMotion& getMotion() { return motion_; }
  void onAttack(SkillObject* skill) { motion_.start(skill); }
  // Called every tick of the turn loop: depth order and state texts.
  void uiPositionChange();

  // The keyed hash of the stat block that the battle result carries.
  std::string getStatHash() const;

 protected:
  Actor(BattleContext& context, const MonCreateData& block, int camp);
  // Where the fighter stands at the start and its formation slot.
  void placeAt(engine::Vec2 position, int slot);
  void skillInit(const std::vector<MonSkillData>& list);
  bool isTower_ = false;

 private:
  bool init(engine::Vec2 position, int slot);
  void initSkills();
  bool isBossEncounter() const;
  void idleAfterTick();
  void attackedAfterTick();
  // The game time the running animation ends at, a hair early; infinity for a loop.
  double animationEnd() const;
  // The first game time the idle check can act at: an idle animation's end.
  double idleCheckStart() const;
  // Moves the checks' next firings to the first that can find the animation ended.
  void skipIdleCheck();
  void skipHitCheck();
  void playHitReaction();
  void playDeathSlowMotion();
  void testDeathTriggers();
  void countBegunTurn();
  // Paralyzed, mezzed or otherwise kept from acting.
  bool isTurnBlocked() const;
  const skillData* passiveRow() const;
  void lowerCooldowns();
  double reduceDamage(double damage, const Actor& attacker);
  bool evades(const Actor& attacker);
  double applyCritical(double damage, const Actor& attacker);
  void armCounter(Actor& attacker);
  // The hit points after a heal or a damage change, with their blocks and triggers.
  int healedHp(int value);
  int damagedHp(int value);
  void writeHp(int hp, const ChangeHpInfo& info);

  BattleContext& context_;
  MonCreateData statBlock_;
  const monData* monRow_ = nullptr;
  unsigned serial_ = 0;
  int hp_ = 0;
  int ap_ = 0;
  int active1Turns_ = -1;
  int active2Turns_ = -1;
  int currentSpd_ = 0;
  int battlePosition_ = eBattlePosition_NotSet;
  int camp_ = eActorCamp_Friend;
  int idleCount_ = 0;
  bool isBoss_ = false;
  std::vector<std::unique_ptr<SkillObject>> skills_;
  BuffManager buffs_;
  std::map<int, std::unique_ptr<SkillEffectSkeleton>> buffEffects_;
  std::vector<BuffIcon> buffIcons_;
  std::deque<std::string> stateTexts_;
  double lastTextTime_ = -1.0;  // game time of the last state text shown; -1 none
  engine::Vec2 homePosition_;
  engine::Vec2 position_;
  TimedMove move_;
  bool moving_ = false;
  Actor* lastTarget_ = nullptr;
  Actor* lastAttacker_ = nullptr;
  int lastDamage_ = 0;
  Actor* counterTarget_ = nullptr;
  int counterRate_ = 0;
  int counterState_ = CounterNone;
  int targetMark_ = 0;
  FighterAnimation animation_ = FighterAnimation::Idle1;
  bool animationLoops_ = false;
  double animationStart_ = 0.0;
  float animationLength_ = 0.0f;
  BattleClock::TimerId idleTimer_ = BattleClock::kNoTimer;
  BattleClock::TimerId hitTimer_ = BattleClock::kNoTimer;
  AttackMotion motion_;
};
