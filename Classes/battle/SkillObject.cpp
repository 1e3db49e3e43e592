// A skill's life from set-up to the end of one use: its effects, its targets, the
// moment of impact, delayed applications, its damage and the end of the use.
#include "battle/SkillObject.h"

#include <limits>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"

namespace {

constexpr float kEndCheckInterval = 0.1f;
constexpr int kDamageForce = 1;
constexpr int kDamagePerBuffForce = 67;

enum Relation { RelationWeak = 0, RelationStrong = 2 };

}  // namespace

std::unique_ptr<SkillObject> SkillObject::create() {
  return std::unique_ptr<SkillObject>(new SkillObject());
}

SkillObject::~SkillObject() {
  // The clock's tasks hold this object's pointer, so they must go with it. The owner must still
  // exist at this point; it is null only when set-up never got past its checks.
  if (owner_) owner_->getContext().clock().cancelAll(this);
}

// Nothing is stored until the owner and the row are both found, so a failed call leaves the skill
// as it was. `row_` points into the data sheet's map, whose entry must outlive the skill.
bool SkillObject::initSkillObject(Actor* owner, const MonSkillData& skill) {
  if (!owner) return false;
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  auto row = table.find(skill.id);
  if (row == table.end()) return false;
  owner_ = owner;
  row_ = &row->second;
  skillId_ = skill.id;
  skillLevel_ = skill.level;
  return initResource();
}

bool SkillObject::initResource() {
  if (!row_) return false;
  BattleContext& context = owner_->getContext();
  readyEffect_.setUp(context, *this, *owner_, row_->readyEffect, 1);
  commonReadyEffect_.setUp(context, *this, *owner_, kCommonReadyEffect, 1);
  specialReadyEffect_.setUp(context, *this, *owner_, kSpecialReadyEffect, 1);
  const int kind = row_->getTarget();
  const bool singleTarget = kind == SkillTarget::OneEnemy || kind == SkillTarget::Caster ||
                            kind == SkillTarget::OneAlly || kind == SkillTarget::RandomFighter;
  // Holding a slot makes no effect yet. A single-target skill holds one shot and one hit slot, but
  // idle can still make more when that one is busy.
  const int pairs = singleTarget && !usesEveryEffectSlot() ? 1 : kEffectSlots;
  shotEffects_.setUp(context, *this, *owner_, row_->shotEffect, pairs);
  hitEffects_.setUp(context, *this, *owner_, row_->attackedEffect, pairs);
  return true;
}

bool SkillObject::isActive() const { return row_ && row_->getGrade() == SkillGrade::Active; }

bool SkillObject::isAttack() const { return isActive() && row_->getType() == SkillType::Attack; }

void SkillObject::setAttackInfo(int strikes, float percent) {
  strikesLeft_ = strikes;
  damagePercent_ = percent;
  wakeEndCheck();
}

// A given target is added to those already chosen, so repeated calls build up a list. Null
// searches by the skill's own rule and replaces the whole list; when nothing is found the old list
// stays.
bool SkillObject::setTargetActors(Actor* target) {
  if (target) {
    targets_.push_back(target);
  } else {
    // Found into the spare list, which then trades places with the targets: both keep
    // their room for the next uses.
    std::vector<Actor*>& found = spareTargets_;
    found.clear();
    if (!ActorManager::getInstance()->getTargetActors(owner_, skillId_, &found) || found.empty()) {
      return false;
    }
    targets_.swap(found);
  }
  if (isActive()) {
    owner_->setLastTarget(targets_.front());
    for (Actor* each : targets_) each->setLastAttacker(owner_);
  }
  return true;
}

const SkillEffectSkeleton* SkillObject::getShotEffect(int n) const { return shotEffects_.at(n); }

const SkillEffectSkeleton* SkillObject::getHitEffect(int n) const { return hitEffects_.at(n); }

// The camp flag is the owner's, not that of the fighter the effect stands at. A null effect (no
// row, or every slot busy) is simply not shown.
void SkillObject::playAt(SkillEffectSkeleton* effect, const Actor& fighter, const char* bone) {
  if (!effect) return;
  effect->setPosition(fighter.getBonePosition(bone, owner_->getCamp() == eActorCamp_Enemy));
  effect->playEffect(false, 0.0f);
}

void SkillObject::playReadyEffect() {
  owner_->getContext().presentation().playSound(row_->skillSound_Start);
  playAt(readyEffect_.at(0), *owner_, "skilleff");
  playAt(commonReadyEffect_.at(0), *owner_, "skilleff");
}

void SkillObject::playSpecialReadyEffect() { playAt(specialReadyEffect_.at(0), *owner_, "hiteff"); }

void SkillObject::playShotEffect(Actor* from) {
  if (!from) return;
  playAt(shotEffects_.idle(row_->shotEffect), *from, "hiteff");
}

void SkillObject::playAttackedEffect(Actor* target) {
  owner_->getContext().presentation().playSound(row_->skillSound_Attacked);
  if (!target) return;
  const char* bone = row_->attackedEffect == kRootHitEffect ? "root" : "hiteff";
  playAt(hitEffects_.idle(row_->attackedEffect), *target, bone);
}

// The count is reset and the old end check dropped before onAction, which may register delayed
// attacks of its own. The check starts whether or not the skill takes hold, so a use without
// result also comes to its end; only the shot sound depends on the result.
bool SkillObject::useSkill() {
  pendingDelayedAttacks_ = 0;
  owner_->getContext().clock().cancel(endCheck_);
  endCheck_ = BattleClock::kNoTimer;
  startEndCheck();
  const bool applied = onAction();
  if (applied) owner_->getContext().presentation().playSound(row_->skillSound_Shot);
  return applied;
}

void SkillObject::startEndCheck() {
  if (endCheck_ != BattleClock::kNoTimer) return;
  endCheckHeld_ = false;
  endCheck_ = owner_->getContext().clock().runEvery(this, kEndCheckInterval,
                                                    [this](float) { afterTickForEnd(); });
}

// Walking a copy lets an effect change `targets_` safely. The copy shares its list with the search
// in setTargetActors, so a search made inside such a loop would change the list being walked.
const std::vector<Actor*>& SkillObject::standingTargets() {
  spareTargets_ = targets_;
  return spareTargets_;
}

bool SkillObject::onAction() {
  bool applied = false;
  // onEffect stands first in the `||`: the other way round, the targets after the first success
  // would be skipped.
  for (Actor* target : standingTargets()) applied = onEffect(target) || applied;
  return applied;
}

// Counted at once, not when the timer fires, so the use cannot end in between. Delays of 0.2 and
// 0.5 give a count of 2, then 1, then 0.
void SkillObject::regDelayAttak(float delay) {
  ++pendingDelayedAttacks_;
  owner_->getContext().clock().runAfter(this, delay, [this] { delayAttack(); });
}

void SkillObject::delayAttack() {
  --pendingDelayedAttacks_;
  for (Actor* target : standingTargets()) onEffect(target);
  wakeEndCheck();
}

void SkillObject::playEffectEnd(SkillEffectSkeleton* effect) {
  wakeEndCheck();
  // peek is used because at would make a held effect just to compare it. Only the end of the first
  // shot slot brings a beam attacker back.
  if (row_->getAniType() == AttackMotion::Beam && effect == shotEffects_.peek(0)) {
    owner_->getMotion().attackBeamComeBack(this);
  }
}

bool SkillObject::checkAllPlayEffectEnd() const {
  for (const SkillEffectSlots* slots :
       {&readyEffect_, &commonReadyEffect_, &specialReadyEffect_, &shotEffects_, &hitEffects_}) {
    if (slots->anyPlaying()) return false;
  }
  return true;
}

// While an effect plays, a delayed attack is pending or strikes are left, the check is put off
// without limit instead of polling. It then relies on playEffectEnd, delayAttack and setAttackInfo
// to wake it, so new code that changes one of these conditions must call wakeEndCheck too. Targets
// and timer are cleared before setTickOn, so the battle goes on with this skill already idle.
void SkillObject::afterTickForEnd() {
  if (!checkAllPlayEffectEnd() || pendingDelayedAttacks_ >= 1 || strikesLeft_ >= 1) {
    owner_->getContext().clock().skipUntil(endCheck_, std::numeric_limits<double>::infinity());
    endCheckHeld_ = true;
    return;
  }
  targets_.clear();
  owner_->getContext().clock().cancel(endCheck_);
  endCheck_ = BattleClock::kNoTimer;
  owner_->getContext().setTickOn();
}

void SkillObject::wakeEndCheck() {
  // A check that is not held fires at its next time either way.
  if (endCheck_ == BattleClock::kNoTimer || !endCheckHeld_) return;
  endCheckHeld_ = false;
  BattleClock& clock = owner_->getContext().clock();
  // Lifts the hold and leaves the decision to afterTickForEnd, so waking too early does no harm:
  // the check just holds itself again.
  clock.skipUntil(endCheck_, clock.now());
}

// The first force of either damage kind decides; later ones are ignored, and without one the
// damage is 0. A per-buff force of 20 against 3 buffs gives 160 percent, and a null target counts
// as no buffs, giving 100.
ChangeHpInfo SkillObject::calcDamage(Actor* target) {
  double base = 0.0;
  double pct = 0.0;
  bool found = false;
  for (int n = 0; n < kSkillEffectCount && !found; ++n) {
    skillForce force = row_->getForce(n, skillLevel_);
    if (force.type == kDamageForce) {
      pct = force.value;
    } else if (force.type == kDamagePerBuffForce) {
      const int buffs = target ? target->getBuffManager().getBuffCount(true) : 0;
      pct = static_cast<double>(force.value) * buffs + 100.0;
    } else {
      continue;
    }
    base = owner_->getAtk(target);
    found = true;
  }
  // Attack 200 at 160 percent is 320; a `damagePercent_` of 50 makes it 160, and a strong
  // attribute 240, a weak one 80. The fraction is cut off only at the end, so 37.5 becomes 37.
  float damage = static_cast<float>(base * pct * 0.01);
  damage = static_cast<float>(damage * (damagePercent_ * 0.01));
  int type = ChangeHpInfo::Even;
  if (target) {
    switch (GameUtil::attributeRelation(owner_->getAttribute(), target->getAttribute())) {
      case RelationWeak:
        damage *= 0.5f;
        type = ChangeHpInfo::Weak;
        break;
      case RelationStrong:
        damage *= 1.5f;
        type = ChangeHpInfo::Strong;
        break;
      default:
        break;
    }
  }
  return ChangeHpInfo(static_cast<int>(damage), type, ChangeHpInfo::Normal);
}
