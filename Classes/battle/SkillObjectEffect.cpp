// The application of a skill to one target: the passive triggers it sets off, the
// target's evasion, and each of the two effect entries by its force type (1 to 72).
#include <array>
#include <initializer_list>
#include <utility>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/SkillObject.h"
#include "core/DataSheet.h"

namespace {

// A force that puts a buff on the target: force type, buff id, stacking, and whether
// it acts only on a percent roll against the entry's value.
struct BuffForce {
  // Looked up by findBuffForce. It must lie between 0 and kLastForceType, since it serves as an
  // array index there.
  int forceType;
  int buffId;
  // Handed on to Buff::create. Several stats have a pair of rows that differ only in this flag,
  // such as 27 and 28 for AttackUp.
  bool stackable;
  // When set, the entry's value is the percent needed for the buff to land. When clear, the buff
  // is put on without a roll.
  bool chance;
};

// A force type listed here is handled wholly by this table and never reaches the switch in
// applyForce, so a type belongs in one of the two places. If a type stood here twice, the first
// row would win.
const BuffForce kBuffForces[] = {
    {5, BuffId::Heal, false, false},
    {7, BuffId::HealUp, false, false},
    {8, BuffId::HealUp, true, false},
    {9, BuffId::HealDown, false, false},
    {10, BuffId::HealDown, true, false},
    {15, BuffId::Paralyze, false, true},
    {19, BuffId::Lethargy, false, false},
    {22, BuffId::LifeDrain, false, true},
    {23, BuffId::LifeStolen, false, true},
    {24, BuffId::Mez, false, true},
    {25, BuffId::Provoke, false, false},
    {26, BuffId::Counter, false, false},
    {27, BuffId::AttackUp, false, false},
    {28, BuffId::AttackUp, true, false},
    {29, BuffId::AttackDown, false, false},
    {30, BuffId::AttackDown, true, false},
    {31, BuffId::SpeedUp, false, false},
    {32, BuffId::SpeedUp, true, false},
    {33, BuffId::SpeedDown, false, false},
    {34, BuffId::SpeedDown, true, false},
    {35, BuffId::DamageDown, false, false},
    {36, BuffId::DamageDown, true, false},
    {37, BuffId::DamageUp, false, false},
    {38, BuffId::DamageUp, true, false},
    {41, BuffId::Bless, false, false},
    {42, BuffId::Bless, true, false},
    {43, BuffId::Immunity, false, false},
    {44, BuffId::Immunity, false, false},
    {45, BuffId::FlatDamageDown, false, false},
    {46, BuffId::Barrier, false, false},
    {49, BuffId::TurnBlock, false, true},
    {50, BuffId::Spread, false, false},
    {51, BuffId::DamageDownUnderHp, false, false},
    {52, BuffId::DamageDownVsAttribute, false, false},
    {53, BuffId::DamageDownVsSpecies, false, false},
    {54, BuffId::AttackUpUnderHp, false, false},
    {55, BuffId::AttackUpVsAttribute, false, false},
    {56, BuffId::AttackUpVsSpecies, false, false},
    {57, BuffId::ApGainVsAttribute, false, false},
    {58, BuffId::ApGainVsSpecies, false, false},
    {59, BuffId::DamageUpVsAttribute, false, false},
    {60, BuffId::DamageUpVsSpecies, false, false},
    {61, BuffId::ApLossVsAttribute, false, false},
    {62, BuffId::ApLossVsSpecies, false, false},
    {63, BuffId::Evasion, false, false},
    {64, BuffId::AttackUpVsBuffed, false, false},
    {65, BuffId::SpeedUpUnderHp, false, false},
    {66, BuffId::Immunity, false, false},
    {69, BuffId::Accuracy, false, false},
    {70, BuffId::AttackUpByMaxHp, false, false},
    {71, BuffId::SpeedUpByAttack, false, false},
    {72, BuffId::DoubleCritical, false, false},
};

// Sizes the lookup array in findBuffForce. A row in kBuffForces with a higher type would be
// written past the array's end, so raise this together with the table.
constexpr int kLastForceType = 72;

// Every application looks its two forces up: by type, not by a search.
const BuffForce* findBuffForce(int forceType) {
  // Built on the first call and kept. The pointers stay valid because kBuffForces lives as long as
  // the program.
  static const auto byType = [] {
    std::array<const BuffForce*, kLastForceType + 1> table{};
    for (const BuffForce& entry : kBuffForces) {
      if (!table[entry.forceType]) table[entry.forceType] = &entry;
    }
    return table;
  }();
  // The type comes from the skill data, so it is checked before it is used as an index. A type in
  // range without a row, such as 1, gives null from the array itself.
  if (forceType < 0 || forceType > kLastForceType) return nullptr;
  return byType[forceType];
}

constexpr int kPassiveSkill = 2;  // the stat block's slot of the passive skill

// Turns a percent into points on a scale of 100000: 25 gives 25000.
int actionPoints(int percent) { return static_cast<int>(percent * 100000.0 * 0.01); }

// Tests the triggers in order on `fighter`; the first that fires queues it, once.
// Only its passive skill's own trigger can fire, and asking for another rolls
// nothing, so the others are passed over without a look into the skill table each.
void queueFirst(Actor& fighter, std::initializer_list<std::pair<int, int>> triggers,
                bool toLastTarget) {
  // A fighter whose passive slot holds an id missing from the skill table queues nothing.
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  const auto passive = table.find(fighter.getStatBlock().getSkill(kPassiveSkill).id);
  if (passive == table.end()) return;
  for (const auto& [trigger, value] : triggers) {
    if (trigger != passive->second.getPassiveTrigger()) continue;
    // The value is what the trigger is tested against, for instance the other fighter's attribute;
    // triggers that need none get 0.
    if (fighter.checkPassiveTrigger(trigger, value)) {
      ActorManager::getInstance()->pushPassivePlay(&fighter, toLastTarget);
      return;
    }
  }
}

}  // namespace

// A roll below the value succeeds: with a value of 30, a roll of 29 kills and a roll of 30 does
// not.
bool SkillObject::rollsInstantDeath(const skillForce& force) {
  return owner_->getContext().rolls().percent() < force.value;
}

// Asks the owner's triggers before the target's, and each side is tested against the traits of the
// other. The owner's passive is queued with toLastTarget set, the target's without it.
void SkillObject::queueAttackTriggers(Actor* target) {
  const bool attack = isAttack();
  if (attack) {
    queueFirst(*owner_,
               {{PassiveTrigger::OnAttack, 0},
                {PassiveTrigger::OnAttackCharacter, target->getMonCha()},
                {PassiveTrigger::OnAttackAttribute, target->getAttribute()},
                {PassiveTrigger::OnAttackSpecies, target->getSpecies()}},
               true);
  }
  // A fighter that heals itself does not set off its own heal trigger.
  if (row_->getType() == SkillType::Heal && target != owner_) {
    queueFirst(*owner_, {{PassiveTrigger::OnHealOther, 0}}, true);
  }
  if (attack) {
    queueFirst(*target,
               {{PassiveTrigger::OnAttacked, 0},
                {PassiveTrigger::AttackedByCharacter, owner_->getMonCha()},
                {PassiveTrigger::AttackedByAttribute, owner_->getAttribute()},
                {PassiveTrigger::AttackedBySpecies, owner_->getSpecies()}},
               false);
  }
}

// Returns false only when there is nothing to apply to: no target, or a fallen one for a skill
// that does not revive. An evaded skill still returns true.
bool SkillObject::onEffect(Actor* target) {
  // Cleared first, so that a force 17 in this application cannot build on the damage done to an
  // earlier target.
  lastDamage_ = 0;
  if (!target) return false;
  if (target->getHp() <= 0 && row_->getType() != SkillType::Revive) return false;
  // Comes before the evasion roll, so an attack that is evaded has still set off the passives of
  // both sides. The same holds for the action points gained below and for the hit effect.
  queueAttackTriggers(target);

  if (isAttack()) {
    // effectCorrect holds the attribute or species the buff is meant for. Each matching buff adds
    // its own share: two of them with 10 and 5 percent give 15000 points together.
    for (const Buff* buff :
         owner_->getBuffManager().getBuff({BuffId::ApGainVsAttribute, BuffId::ApGainVsSpecies})) {
      const int condition =
          buff->buffId == BuffId::ApGainVsAttribute ? target->getAttribute() : target->getSpecies();
      if (buff->effectCorrect == condition) {
        owner_->setAp(owner_->getAp() + actionPoints(buff->effectValue));
      }
    }
  }
  playAttackedEffect(target);

  const int type = row_->getType();
  // The roll stands last in the condition, so it is drawn only for an attack or debuff whose owner
  // lacks Accuracy. Moving it would shift the later rolls of the battle. With an evasion of 20, a
  // roll of 19 evades and a roll of 20 does not.
  if ((type == SkillType::Attack || type == SkillType::Debuff) &&
      !owner_->getBuffManager().hasBuff(BuffId::Accuracy) &&
      target->getStatBlock().getEva() > owner_->getContext().rolls().percent()) {
    target->regCri_MissText(false);
    if (target->checkPassiveTrigger(PassiveTrigger::OnEvade, 0)) {
      ActorManager::getInstance()->pushPassivePlay(target, true);
    }
    return true;
  }
  // The order matters: damage dealt by the first entry is what a force 17 in the second entry
  // builds on through lastDamage_.
  for (int n = 0; n < kSkillEffectCount; ++n) applyForce(row_->getForce(n, skillLevel_), target);
  return true;
}

// The buff takes its strength from the force handed in, so a caller that needs an amount instead
// of a percent passes a changed copy, as forces 16 and 17 do.
void SkillObject::addBuff(int buffId, Actor* target, const skillForce& force, bool stackable) {
  Buff::create(buffId, owner_, target, row_, force, stackable);
}

// The fraction is dropped, not rounded: 12.9 heals 12.
void SkillObject::heal(Actor* target, double amount) {
  target->setHp(ChangeHpInfo(static_cast<int>(amount), ChangeHpInfo::Heal, ChangeHpInfo::Normal));
}

// Tries the buff table first and leaves the rest to the switch. What the entry's value means
// depends on the type: a percent of some amount, a chance, or a number passed on as it is.
void SkillObject::applyForce(const skillForce& force, Actor* target) {
  BattleRandom& rolls = owner_->getContext().rolls();
  if (const BuffForce* buffForce = findBuffForce(force.type)) {
    // A force without a chance skips the roll altogether, so it draws nothing from the battle's
    // random numbers.
    if (!buffForce->chance || rolls.percent() < force.value) {
      addBuff(buffForce->buffId, target, force, buffForce->stackable);
    }
    return;
  }
  const double value = force.value;
  switch (force.type) {
    // Force 1 can be held back by a skill class through dealsDamageNow; force 67 deals the same
    // damage without asking.
    case 1:
    case 67: {
      if (force.type == 1 && !dealsDamageNow()) break;
      ChangeHpInfo damage = calcDamage(target);
      target->attacked(owner_, damage);
      lastDamage_ = damage.value;
      break;
    }
    // A percent of the target's full health: 20 on a maximum of 5000 heals 1000. Force 6 below
    // takes the percent from the owner's attack instead.
    case 4:
      heal(target, target->getMaxHp() * value * 0.01);
      break;
    case 6:
      heal(target, owner_->getAtk(target) * value * 0.01);
      break;
    // onEffect lets a fallen target through only for skills of type Revive, so this force reaches
    // the fallen only in such a skill.
    case 12:
      target->revival(force.value, 0, false);
      break;
    // The value is the chance that buffs are erased, and the turn field goes to eraseBuff as its
    // second argument. Force 14 passes false and 0 instead.
    case 13:
      if (rolls.percent() < force.value) target->getBuffManager().eraseBuff(true, force.turn);
      break;
    case 14:
      if (rolls.percent() < force.value) target->getBuffManager().eraseBuff(false, 0);
      break;
    // The entry holds a percent but the buff needs an amount, so a copy gets the worked out value:
    // 20 percent of an attack of 350 is 70.
    case 16: {
      skillForce poison = force;
      poison.value = static_cast<int>(owner_->getAtk(target) * value * 0.01);
      addBuff(BuffId::Poisoned, target, poison, false);
      break;
    }
    // Builds on the damage this application has already dealt, or on the owner's attack when there
    // was none. After a hit of 800, a value of 25 gives 200.
    case 17: {
      const double base = lastDamage_ > 0 ? lastDamage_ : owner_->getAtk(target);
      skillForce dot = force;
      dot.value = static_cast<int>(base * value * 0.01);
      addBuff(BuffId::DamageDot, target, dot, false);
      break;
    }
    case 18:
      if (rollsInstantDeath(force)) {
        target->attacked(owner_,
                         ChangeHpInfo(force.value, ChangeHpInfo::Even, ChangeHpInfo::InstantKill));
      }
      break;
    // Uses the last damage stored on the target, not this skill's lastDamage_.
    case 20:
      heal(target, static_cast<float>(target->getLastDamage() * value * 0.01));
      break;
    // Runs once for each target the skill is applied to, so takesTeamHeal lets a skill class limit
    // how often the camp is healed. The amount is worked out once from the target's last damage,
    // and each fighter found gets all of it.
    case 21: {
      if (!takesTeamHeal()) break;
      const double amount = target->getLastDamage() * value * 0.01;
      std::vector<Actor*> camp;
      ActorManager::getInstance()->findActor(owner_->getCamp(), true, camp);
      for (Actor* each : camp) heal(each, amount);
      break;
    }
    case 39:
      target->setAp(target->getAp() + actionPoints(force.value));
      break;
    case 40:
      target->setAp(target->getAp() - actionPoints(force.value));
      break;
    // One roll covers both active skills. Only a skill that still had turns to wait is reset, and
    // only the second one has a gauge glow to switch on.
    case 48:
      if (rolls.percent() < force.value) {
        if (target->getActive1SkillRemainTurn() > 0) target->setActive1SkillRemainTurn(0);
        if (target->getActive2SkillRemainTurn() > 0) {
          target->setActive2SkillRemainTurn(0);
          target->showBackGaugeBarEffect(true);
        }
      }
      break;
    // Leaves lastDamage_ alone, as force 18 does, so a force 17 that follows does not count this
    // hit.
    case 68:
      target->attacked(owner_,
                       ChangeHpInfo(force.value, ChangeHpInfo::Even, ChangeHpInfo::PercentOfHp));
      break;
    default:
      // 2, 3, 11, 47 and any type outside 1 to 72 do nothing.
      break;
  }
}
