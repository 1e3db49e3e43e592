// A fighter's set-up, battle record, animations, death and revival.
#include "battle/Actor.h"

#include <algorithm>
#include <limits>

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/BattleResultHash.h"
#include "battle/SkillClassTable.h"
#include "battle/SkillObject.h"
#include "core/DataSheet.h"

namespace {

// Builds a fighter from its stat block, places it, gives it skills, and carries it through
// animation, movement, death and revival. Creation runs the constructor and then init, which can
// refuse the fighter. Idle and hit animations are followed by two repeating clock timers that read
// the shared animation record, and setAnimation moves their next firing whenever that record
// changes. Movement is not stepped: a position is computed from the move record and the clock when
// asked for. Death clears buffs, timers and motion before it queues passives, and revival starts
// the idle check again.
constexpr float kIdleCheckInterval = 0.1f;
constexpr int kIdle2Every = 3;  // every third finished "idle1" is followed by "idle2"
constexpr int kFriendSlot = 4;  // the helping friend's party position
constexpr float kRunEaseRate = 5.0f;
// Used as a timer's start when there is nothing to wait for; the timer then sleeps until skipUntil
// gives it a real time.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kEndMargin = 1e-6;

unsigned nextSerial() {
  static unsigned serial = 0;
  return ++serial;
}

// Decides two things: whether an encounter kind can make a boss, and whether the friend's leader
// skill is registered.
bool isDungeonType(int battleType) { return battleType == 0 || battleType == 3; }

}  // namespace

std::unique_ptr<Actor> Actor::create(BattleContext& context, const MonCreateData& block, int camp,
                                     engine::Vec2 position, int slot) {
  // The constructor is protected, so make_unique cannot reach it. When init fails, the pointer
  // destroys the half-built fighter, and its destructor cancels the timers it may have started.
  std::unique_ptr<Actor> actor(new Actor(context, block, camp));
  if (!actor->init(position, slot)) return nullptr;
  return actor;
}

Actor::Actor(BattleContext& context, const MonCreateData& block, int camp)
    : context_(context), statBlock_(block), serial_(nextSerial()), camp_(camp), motion_(*this) {}

// Skills, effects and the motion stop their own timers as they go; the buffs go
// without counting their marks down, as the marks go too.
Actor::~Actor() { context_.clock().cancelAll(this); }

// Without a row the attribute is 0, which reduceDamage turns into index -1, and getResist answers
// that with no resistance.
int Actor::getAttribute() const { return monRow_ ? monRow_->getAttribute() : 0; }
int Actor::getSpecies() const { return monRow_ ? monRow_->getSpecies() : 0; }
std::string Actor::getIcon() const { return monRow_ ? monRow_->icon : std::string(); }
int Actor::getMonCha() const { return monRow_ ? monRow_->getMonCha() : 0; }

bool Actor::isBossEncounter() const {
  const BattleSetup& setup = context_.setup();
  if (camp_ != eActorCamp_Enemy || statBlock_.getPartyPosition() != 0) return false;
  if (setup.battleType == 2 || setup.battleType == 5) return true;
  // Types 2 and 5 always make the enemy at party position 0 a boss; types 0 and 3 do so only when
  // encounterKind is not 0. The flag later shields it from instant kills and percentage damage in
  // attacked.
  return isDungeonType(setup.battleType) && setup.encounterKind != 0;
}

bool Actor::init(engine::Vec2 position, int slot) {
  // The block's hit points are taken without a cap at the maximum, which first applies in writeHp.
  // The speed stays 0 until it is rolled.
  setHpAp(statBlock_.getHp(), 0);
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  auto row = monsters.find(statBlock_.getMonID());
  if (row == monsters.end()) return false;
  monRow_ = &row->second;
  if (getMaxHp() < 1) return false;

  isBoss_ = isBossEncounter();
  setAnimationIdle();
  buffs_.init(this);
  placeAt(position, slot);
  initSkills();
  context_.presentation().fighterAdded(*this);

  // A block may bring in a fighter with 0 hit points. It goes through the silent death, so it
  // joins the dead list without animation, slow motion or death passives, and its battle-start
  // passive is not tested.
  if (!isAlive()) {
    onDead(true);
  } else if (checkPassiveTrigger(PassiveTrigger::BattleStart, 0)) {
    ActorManager::getInstance()->pushPassivePlay(this, true);
  }
  return true;
}

void Actor::placeAt(engine::Vec2 position, int slot) {
  homePosition_ = position;
  position_ = position;
  battlePosition_ = slot;
}

void Actor::initSkills() {
  const auto& skillTable = DataSheet::getInstance()->m_skillDataMap;
  auto known = [&](const SkillSlot& slot) { return slot.id > 0 && skillTable.count(slot.id) > 0; };
  std::vector<MonSkillData> list;
  auto addActive = [&](int slotIndex, int& turnsLeft) {
    SkillSlot slot = statBlock_.getSkill(slotIndex);
    // Set before the check, so an empty or unknown slot reports -1, no skill, instead of a
    // cooldown. For a known skill the block's cooldown replaces it, and a level below 1 counts as
    // 1.
    turnsLeft = -1;
    if (!known(slot)) return;
    list.push_back({slot.id, std::max(slot.level, 1)});
    turnsLeft = statBlock_.getSkillTurn(slotIndex);
  };
  addActive(0, active1Turns_);
  addActive(1, active2Turns_);
  SkillSlot passive = statBlock_.getSkill(2);
  if (known(passive)) list.push_back(passive);

  BattlePresentation& presentation = context_.presentation();
  if (camp_ == eActorCamp_Friend) {
    const int leaderSkill = statBlock_.getSkill(3).id;
    const int position = statBlock_.getPartyPosition();
    if (position == 0) presentation.regLeaderSkill(leaderSkill, false);
    // Position 4 counts as a second leader only in battle types 0 and 3; in other types that
    // fighter's leader skill is not registered.
    if (position == kFriendSlot && isDungeonType(context_.setup().battleType)) {
      presentation.regLeaderSkill(leaderSkill, true);
    }
  }
  const int active1 = statBlock_.getSkill(0).id;
  const int active2 = statBlock_.getSkill(1).id;
  presentation.regActiveSkill(std::max(active1, 0), std::max(active2, 0));

  skillInit(list);
  // Skill 1 is the counterattack every fighter can make.
  if (active1 != kCounterSkillId && active2 != kCounterSkillId) {
    std::unique_ptr<SkillObject> counter = SkillObject::create();
    if (counter->initSkillObject(this, {kCounterSkillId, 1})) skills_.push_back(std::move(counter));
  }
}

void Actor::skillInit(const std::vector<MonSkillData>& list) {
  for (const MonSkillData& slot : list) {
    std::unique_ptr<SkillObject> skill = SkillClassTable::create(slot.id);
    // A skill that fails to initialise is dropped, and unknown slots never reached the list, so an
    // index in skills_ is not a slot number: without active skill 2 the passive sits at index 1.
    if (skill->initSkillObject(this, slot)) skills_.push_back(std::move(skill));
  }
}

int Actor::setAp(int ap) {
  ap_ = std::clamp(ap, 0, kMaxActionPoints);
  return ap_;
}

void Actor::setHpAp(int hp, int ap) {
  hp_ = std::max(hp, 0);
  setAp(ap);
  currentSpd_ = 0;
}

void Actor::setActive2SkillRemainTurn(int turns) {
  active2Turns_ = turns;
  context_.presentation().skillGaugeChanged(*this);
}

void Actor::clearCounter() {
  counterTarget_ = nullptr;
  counterRate_ = 0;
  counterState_ = CounterNone;
}

// --- animation ------------------------------------------------------------------------

void Actor::setAnimation(FighterAnimation animation, bool loop, float timeScale) {
  animation_ = animation;
  animationLoops_ = loop;
  animationStart_ = context_.clock().now();
  // The scale is a speed: a 2 s animation at scale 2 ends after 1 s. Zero or less counts as 1
  // here, which avoids a division by zero, while the presentation gets the value as passed.
  const float scale = timeScale > 0.0f ? timeScale : 1.0f;
  animationLength_ = context_.presentation().animationLength(*this, animation) / scale;
  context_.presentation().animationPlayed(*this, animation, loop, timeScale);
  // The checks below read only the animation: a new one moves their next firing.
  if (idleTimer_ != BattleClock::kNoTimer) skipIdleCheck();
  if (hitTimer_ != BattleClock::kNoTimer) skipHitCheck();
}

double Actor::animationEnd() const {
  if (animationLoops_) return kNever;
  // A hair early: the check itself compares the elapsed time, which may round the
  // other way at the very end.
  return animationStart_ + animationLength_ - kEndMargin;
}

void Actor::setAnimationIdle() { setAnimation(FighterAnimation::Idle1, true); }

bool Actor::isAnimationFinished() const {
  return !animationLoops_ && context_.clock().now() - animationStart_ >= animationLength_;
}

bool Actor::isIdle() const {
  return animation_ == FighterAnimation::Idle1 || animation_ == FighterAnimation::Idle2;
}

void Actor::startIdleCheck() {
  stopIdleCheck();
  // Which idle animation plays is only shown: with nothing drawn the fighter stays
  // in the one it has, idle all the same.
  if (!context_.presentation().showsFighters()) return;
  idleTimer_ = context_.clock().runEvery(this, kIdleCheckInterval, idleCheckStart(),
                                         [this](float) { idleAfterTick(); });
}

// A looping idle animation also gives infinity, through animationEnd, so the check sleeps until
// setAnimation starts one that ends.
double Actor::idleCheckStart() const {
  // Only a finished idle animation is followed by the next one.
  return isIdle() ? animationEnd() : kNever;
}

void Actor::skipIdleCheck() { context_.clock().skipUntil(idleTimer_, idleCheckStart()); }

void Actor::stopIdleCheck() {
  context_.clock().cancel(idleTimer_);
  // setAnimation takes any other id for a running check and would try to move its next firing.
  idleTimer_ = BattleClock::kNoTimer;
}

void Actor::idleAfterTick() {
  if (!isAnimationFinished()) return;
  if (animation_ == FighterAnimation::Idle1) {
    // Only finished idle1 runs count. The first and second are followed by idle1 again, the third
    // by idle2, and the end of idle2 leads back to idle1 without raising the count.
    ++idleCount_;
    setAnimation(idleCount_ % kIdle2Every == 0 ? FighterAnimation::Idle2 : FighterAnimation::Idle1,
                 false);
  } else if (animation_ == FighterAnimation::Idle2) {
    setAnimation(FighterAnimation::Idle1, false);
  }
}

void Actor::playHitReaction() {
  // The idle check stays off during the reaction and is started again by attackedAfterTick, but
  // only if the hit animation was still the one shown. A second hit restarts the animation and
  // replaces the old timer.
  stopIdleCheck();
  setAnimation(FighterAnimation::Hitback, false);
  context_.clock().cancel(hitTimer_);
  // Another animation ends the check at its next firing.
  hitTimer_ = context_.clock().runEvery(this, kIdleCheckInterval, animationEnd(),
                                        [this](float) { attackedAfterTick(); });
}

void Actor::skipHitCheck() {
  // Another animation ends the check at its next firing.
  if (animation_ == FighterAnimation::Hitback)
    context_.clock().skipUntil(hitTimer_, animationEnd());
}

void Actor::attackedAfterTick() {
  // A motion that took over the skeleton ends this check without touching it.
  if (animation_ == FighterAnimation::Hitback && !isAnimationFinished()) return;
  // The check ends itself from inside its own callback. The id is cleared before setAnimation
  // runs, so no finished timer is moved.
  context_.clock().cancel(hitTimer_);
  hitTimer_ = BattleClock::kNoTimer;
  if (animation_ != FighterAnimation::Hitback) return;
  setAnimation(FighterAnimation::Idle1, false);
  startIdleCheck();
}

engine::Vec2 Actor::getPosition() const {
  // During a run position_ still holds the place from before it, so readers must come through
  // here.
  return moving_ ? move_.at(context_.clock().now()) : position_;
}

void Actor::setPosition(engine::Vec2 position) {
  moving_ = false;
  position_ = position;
  ActorManager::getInstance()->fighterMoved();
}

// moving_ stays set after a run has reached its end, until setPosition clears it, so the time has
// to be asked as well.
bool Actor::isMoving() const { return moving_ && !move_.isOver(context_.clock().now()); }

void Actor::startMove(engine::Vec2 to, float seconds, bool eased) {
  // Must come first: during a run this is computed from the old move_ values, which the next lines
  // overwrite. A fighter redirected halfway therefore starts from where it is now.
  move_.from = getPosition();
  move_.to = to;
  move_.start = context_.clock().now();
  move_.seconds = seconds;
  move_.easing = eased ? TimedMove::EaseInOut : TimedMove::Linear;
  move_.rate = eased ? kRunEaseRate : 1.0f;
  moving_ = true;
  ActorManager::getInstance()->fighterMoved();
  context_.presentation().fighterMoved(*this, to, seconds, eased);
}

void Actor::stopMove() {
  if (!moving_) return;
  // The argument is worked out while moving_ is still set, so it is the point reached so far;
  // setPosition then clears the flag and stores it.
  setPosition(getPosition());
  context_.presentation().fighterMoved(*this, position_, 0.0f, false);
}

engine::Vec2 Actor::getBonePosition(std::string_view bone, bool mirrored) const {
  engine::Vec2 offset = context_.presentation().boneOffset(*this, bone);
  if (mirrored) offset.x = -offset.x;
  return getPosition() + offset;
}

void Actor::showTargetMark(int mark) {
  targetMark_ = mark;
  context_.presentation().showTargetMark(*this, mark);
}

void Actor::showSelectMark(bool on) {
  // Only the player's fighters show whose turn it is.
  if (on && camp_ == eActorCamp_Enemy) return;
  context_.presentation().showSelectMark(*this, on);
}

void Actor::showBackGaugeBarEffect(bool on) {
  context_.presentation().showBackGaugeBarEffect(*this, on);
}

void Actor::uiPositionChange() {
  // A smaller y gives a higher depth value: y 200 gives 800, y 300 gives 700.
  context_.presentation().uiPositionChange(*this, 1000 - static_cast<int>(getPosition().y));
  playBuffText();
}

// --- death and revival -----------------------------------------------------------------

void Actor::onDead(bool silent) {
  buffs_.eraseBuff(true, 0);
  buffs_.eraseBuff(false, 0);
  // With both checks cancelled and their ids cleared, the death animation below moves no timer and
  // nothing puts the fighter back into idle. Only revival starts the idle check again.
  stopIdleCheck();
  context_.clock().cancel(hitTimer_);
  hitTimer_ = BattleClock::kNoTimer;
  motion_.abort();
  setAp(0);
  context_.presentation().hpGaugeChanged(*this, 0);
  ActorManager::getInstance()->setDeadMon(this);
  context_.presentation().fighterDied(*this, silent);
  // Up to here the record, the dead list and the presentation are brought up to date for both
  // kinds of death; the rest is the visible death and its passives.
  if (silent) return;

  setAnimation(FighterAnimation::Die, false);
  context_.presentation().skillSFX(this);
  playDeathSlowMotion();
  testDeathTriggers();
}

void Actor::playDeathSlowMotion() {
  // Game speed 0.1, 0.2, ... 0.5, each held 0.01 s longer than the one before, then
  // the zoom ends and the game speed is back to 1.
  struct Step {
    float speed;
    float hold;
  };
  static const Step kSteps[] = {
      {0.1f, 0.01f}, {0.2f, 0.02f}, {0.3f, 0.03f}, {0.4f, 0.04f}, {0.5f, 0.05f}};
  BattleContext& context = context_;
  float at = 0.0f;
  // Speed 0.1 applies at once, 0.2 after 0.01 s, 0.3 after 0.03, 0.4 after 0.06 and 0.5 after
  // 0.10; the speed returns to 1 after 0.15 s of clock time.
  for (const Step& step : kSteps) {
    if (at == 0.0f) {
      context.gameSpeedChange(step.speed);
    } else {
      // The step is copied and the context outlives this call, as the callback runs after the
      // method has returned.
      context.clock().runAfter(this, at, [&context, step] { context.gameSpeedChange(step.speed); });
    }
    at += step.hold;
  }
  context.clock().runAfter(this, at, [&context] {
    context.presentation().skillSFX(nullptr);
    context.gameSpeedChange(1.0f);
  });
}

void Actor::testDeathTriggers() {
  ActorManager* manager = ActorManager::getInstance();
  if (checkPassiveTrigger(PassiveTrigger::OnDeath, 0)) manager->pushPassivePlay(this, false);
  auto testCamp = [&](bool ownCamp, int trigger) {
    for (const auto& other : manager->getActors()) {
      // The fallen fighter is in its own camp but is skipped too, because writeHp set its hit
      // points to 0 before calling onDead.
      if (!other->isAlive() || (other->getCamp() == camp_) != ownCamp) continue;
      if (other->checkPassiveTrigger(trigger, 0)) manager->pushPassivePlay(other.get(), true);
    }
  };
  // Passives are queued in a fixed order: the fallen fighter's own, then its allies', then its
  // enemies'.
  testCamp(true, PassiveTrigger::AllyDied);
  testCamp(false, PassiveTrigger::EnemyDied);
}

void Actor::revival(int hpPercent, int ap, bool silent) {
  context_.presentation().fighterRevived(*this);
  setAnimation(FighterAnimation::Idle1, false);
  startIdleCheck();
  setAp(ap);
  // The product is formed in double, so a large maximum cannot overflow, and the fraction is cut
  // off: 25 percent of 999 gives 249.
  const int amount = static_cast<int>(hpPercent * static_cast<double>(getMaxHp()) * 0.01);
  // Goes straight to writeHp because setHp ignores a fighter without hit points. Heal blocks and
  // bonuses therefore do not touch a revival.
  writeHp(hp_ + amount, ChangeHpInfo(amount, ChangeHpInfo::Plain, ChangeHpInfo::Normal));
  // A speed rolled before the death is kept; only a fighter that has none, such as one that
  // entered the battle dead, gets a roll.
  if (currentSpd_ < 1) setCurrentSpd();
  ActorManager::getInstance()->setResurrectionMon(this);
  if (!silent && checkPassiveTrigger(PassiveTrigger::OnRevived, 0)) {
    ActorManager::getInstance()->pushPassivePlay(this, false);
  }
}

std::string Actor::getStatHash() const {
  return BattleResultHash::hash(BattleResultHash::statHashText(statBlock_));
}
