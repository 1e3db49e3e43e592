// A fighter's hit points: maximum, resistances, attack with its buffs, the intake of
// a hit and the final write of a change with its heals, triggers, numbers and death.
#include <algorithm>
#include <cmath>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "core/GameUtil.h"

namespace {

// Works out a fighter's attack and turns hits and heals into new hit points. A hit enters through
// attacked, which applies reductions, evasion and criticals and passes the result to setHp. setHp
// picks the heal, plain or damage path by type, and all three end in writeHp, which clamps,
// reports the change and starts death when the hit points reach 0. Passives that fire on the way
// are queued with the ActorManager. The order of steps matters, since death erases buffs and each
// chance check draws from the battle's rolls.
constexpr int kDamageDownForce = 2004;  // leader force: less damage taken, percent
constexpr int kHealUpForce = 2006;      // leader force: more healing received, percent
constexpr int kOwnLeaderForces = 2;     // forces 0 and 1 come from the own side's leader
constexpr double kCriticalFactor = 1.5;

// Also used to scale: percentOf(200, 30) is the share 60, while percentOf(200, 100 - 30) is 140,
// the value lowered by 30 percent.
double percentOf(double value, double percent) { return value * percent * 0.01; }

}  // namespace

int Actor::getMaxHp() const { return statBlock_.getMaxHp() + statBlock_.getHpBonus(); }

double Actor::getResist(int index) const {
  if (index < 0 || index >= MonCreateData::kResistCount) return 0.0;
  // The clamp keeps a hit between nothing and its full value: a resistance above 100 cannot turn
  // damage into healing, and a negative one does not raise it.
  return std::clamp(static_cast<double>(statBlock_.getResist(index)), 0.0, 100.0);
}

int Actor::getAtk(const Actor* target) const {
  float a = static_cast<float>(statBlock_.getAtk() + statBlock_.getAtkBonus());
  const int targetAttribute = target ? target->getAttribute() : 0;
  const int targetSpecies = target ? target->getSpecies() : 0;
  // Each buff works on the value left by the one before, so percentages compound: 100 with 20 up
  // and 20 down ends at 96, not 100.
  for (const Buff* buff :
       buffs_.getBuff({BuffId::AttackUp, BuffId::AttackUpUnderHp, BuffId::AttackUpVsAttribute,
                       BuffId::AttackUpVsSpecies, BuffId::AttackUpVsBuffed, BuffId::AttackUpByMaxHp,
                       BuffId::Bless, BuffId::AttackDown})) {
    bool raise = false;
    switch (buff->buffId) {
      case BuffId::AttackUp:
      case BuffId::Bless:
        raise = true;
        break;
      case BuffId::AttackUpUnderHp:
        // Strictly below the threshold: with a maximum of 1000 and effectCorrect 30, the buff
        // works at 299 hit points but not at 300.
        raise = hp_ < getMaxHp() * buff->effectCorrect * 0.01;
        break;
      case BuffId::AttackUpVsAttribute:
        raise = buff->effectCorrect == targetAttribute;
        break;
      case BuffId::AttackUpVsSpecies:
        raise = buff->effectCorrect == targetSpecies;
        break;
      case BuffId::AttackUpVsBuffed:
        if (target) {
          for (int id : GameUtil::skillEffectType2BuffID(buff->effectCorrect)) {
            // One matching buff on the target is enough, and further matches do not raise the
            // attack again.
            raise = raise || target->buffs_.hasBuff(id);
          }
        }
        break;
      case BuffId::AttackUpByMaxHp:
        if (buff->effectCorrect >= 1) {
          // The division is in whole numbers, so only full steps count: a maximum of 2500 with
          // effectCorrect 1000 gives 2 steps, and a value of 10 then adds 20 percent. The check
          // above prevents a division by zero. raise stays false, so the shared line below does
          // not add the buff a second time.
          a = a + percentOf(a, buff->effectValue) * (getMaxHp() / buff->effectCorrect);
        }
        break;
      case BuffId::AttackDown:
        a = a - percentOf(a, buff->effectValue);
        break;
    }
    if (raise) a = a + percentOf(a, buff->effectValue);
  }
  return static_cast<int>(a);
}

// --- taking a hit ---------------------------------------------------------------------

double Actor::reduceDamage(double d, const Actor& attacker) {
  // Attributes count from 1 and resistances from 0, hence the minus 1.
  d = percentOf(d, 100.0 - getResist(attacker.getAttribute() - 1));
  for (int i = 0; i < kOwnLeaderForces; ++i) {
    skillForce force = statBlock_.getLeaderSkillForce(i);
    if (force.type == kDamageDownForce) d = percentOf(d, 100.0 - force.value);
  }
  // The order of the buffs changes the result, because flat and percentage cuts do not commute:
  // 100 halved and then lowered by 20 is 30, the other way round 40.
  for (Buff* buff :
       buffs_.getBuff({BuffId::DamageDown, BuffId::DamageDownUnderHp, BuffId::DamageDownVsAttribute,
                       BuffId::DamageDownVsSpecies, BuffId::FlatDamageDown, BuffId::Barrier,
                       BuffId::DamageUp, BuffId::DamageUpVsAttribute, BuffId::DamageUpVsSpecies})) {
    const int value = buff->effectValue;
    switch (buff->buffId) {
      case BuffId::DamageDown:
        d = percentOf(d, 100 - value);
        break;
      case BuffId::DamageDownUnderHp:
        if (hp_ < getMaxHp() * buff->effectCorrect * 0.01) d = percentOf(d, 100 - value);
        break;
      case BuffId::DamageDownVsAttribute:
        if (buff->effectCorrect == attacker.getAttribute()) d = percentOf(d, 100 - value);
        break;
      case BuffId::DamageDownVsSpecies:
        if (buff->effectCorrect == attacker.getSpecies()) d = percentOf(d, 100 - value);
        break;
      case BuffId::FlatDamageDown:
        d = std::max(d - value, 0.0);
        break;
      case BuffId::Barrier:
        // With 300 left, a hit of 500 breaks the barrier and 200 goes on; a hit of 120 is
        // swallowed and leaves 180. A hit of exactly 300 takes the other branch and leaves a
        // barrier of 0.
        if (d > value) {
          d -= value;
          buffs_.eraseBuff(buff);
        } else {
          buff->effectValue = value - static_cast<int>(d);
          d = 0.0;
          // A spent shield ends at the next turn end.
          if (buff->effectValue == 0) buff->effectTurn = 0;
        }
        break;
      case BuffId::DamageUp:
        d = d + percentOf(d, value);
        break;
      case BuffId::DamageUpVsAttribute:
        if (buff->effectCorrect == attacker.getAttribute()) d = d + percentOf(d, value);
        break;
      case BuffId::DamageUpVsSpecies:
        if (buff->effectCorrect == attacker.getSpecies()) d = d + percentOf(d, value);
        break;
    }
  }
  return d;
}

bool Actor::evades(const Actor& attacker) {
  if (attacker.buffs_.hasBuff(BuffId::Accuracy)) return false;
  for (const Buff* buff : buffs_.getBuff(BuffId::Evasion)) {
    // Each evasion buff gets its own roll until one succeeds. An attacker with Accuracy returns
    // earlier, without drawing a roll.
    if (context_.rolls().percent() >= buff->effectValue) continue;
    regCri_MissText(false);
    if (checkPassiveTrigger(PassiveTrigger::OnEvade, 0)) {
      ActorManager::getInstance()->pushPassivePlay(this, false);
    }
    return true;
  }
  return false;
}

double Actor::applyCritical(double d, const Actor& attacker) {
  // Damage of 1 or less, an evaded hit included, leaves before the roll is drawn, so it cannot
  // show "critical" after "miss".
  if (d <= 1.0 || context_.rolls().percent() >= attacker.statBlock_.getCt()) return d;
  regCri_MissText(true);
  d *= kCriticalFactor;
  for (const Buff* buff : attacker.buffs_.getBuff(BuffId::DoubleCritical)) {
    // Raises the damage that is already critical: 200 becomes 300, and a buff of 50 makes it 450.
    d = percentOf(d, buff->effectValue + 100.0);
  }
  return d;
}

void Actor::armCounter(Actor& attacker) {
  // A hit from a fighter that has a counterattack armed or running is not countered in turn; its
  // counter state is cleared instead. This keeps two fighters from answering each other without
  // end.
  if (attacker.counterState_ != CounterNone || attacker.isTower_) {
    attacker.clearCounter();
    return;
  }
  const Buff* counter = buffs_.firstBuff(BuffId::Counter);
  if (!isAlive() || !counter) return;
  // A later attacker overwrites an earlier one, so the counterattack is aimed at the last.
  counterTarget_ = &attacker;
  counterRate_ = counter->effectValue;
  counterState_ = CounterReady;
}

void Actor::attacked(Actor* attacker, const ChangeHpInfo& info) {
  if (!isAlive() || !attacker) return;
  double d = info.getValue();
  int etc = info.getEtc();
  if (isBoss_ && (etc == ChangeHpInfo::InstantKill || etc == ChangeHpInfo::PercentOfHp)) {
    // From here the value counts as ordinary damage: a 30 percent hit on a boss becomes 30 points,
    // still subject to reductions, evasion and criticals.
    etc = ChangeHpInfo::Normal;
  }
  if (etc == ChangeHpInfo::InstantKill) {
    d = hp_;
  } else if (etc == ChangeHpInfo::PercentOfHp) {
    // A share of the current hit points, not of the maximum: 30 percent at 400 left is 120. Like
    // an instant kill, it skips reductions, evasion and criticals.
    d = percentOf(hp_, d);
  } else {
    d = reduceDamage(d, *attacker);
    if (evades(*attacker)) d = 0.0;
    d = applyCritical(d, *attacker);
  }

  const int damage = static_cast<int>(d);
  // Asked before setHp, because a deadly hit runs onDead, which erases this fighter's buffs. The
  // heal is the full damage, even beyond the hit points left here, and passes through the
  // attacker's own heal blocks and bonuses.
  if ((attacker->buffs_.hasBuff(BuffId::LifeDrain) || buffs_.hasBuff(BuffId::LifeStolen)) &&
      !attacker->isTower_) {
    attacker->setHp(ChangeHpInfo(damage, ChangeHpInfo::Heal, ChangeHpInfo::Normal));
  }
  setHp(ChangeHpInfo(damage, info.getType(), etc));

  for (const Buff* buff : buffs_.getBuff({BuffId::ApLossVsAttribute, BuffId::ApLossVsSpecies})) {
    const int condition = buff->buffId == BuffId::ApLossVsAttribute ? attacker->getAttribute()
                                                                    : attacker->getSpecies();
    if (buff->effectCorrect == condition) {
      // The value is a percentage of the full gauge: 25 takes 25000 of 100000 points, and setAp
      // stops at 0.
      setAp(ap_ - static_cast<int>(percentOf(buff->effectValue, kMaxActionPoints)));
    }
  }

  BattlePresentation& presentation = context_.presentation();
  static const float kShakeStrength[] = {2.0f, 4.0f, 1.0f};  // even, strong, weak
  // The type is used as the index into the table, so this check must stay in front of the access.
  if (info.getType() >= ChangeHpInfo::Even && info.getType() <= ChangeHpInfo::Weak) {
    presentation.shake(0.5f, kShakeStrength[info.getType()]);
  }
  presentation.playHighlight(*this);
  // Drawn from the cosmetic source, so a visual effect does not use up one of the battle's own
  // rolls.
  presentation.playFocusLine(context_.cosmetic().percent());

  if (!isAlive()) {
    // setHp has already run the death, so the attacker's passive is queued after the ones the
    // death itself set off.
    if (attacker->checkPassiveTrigger(PassiveTrigger::OnKill, 0)) {
      ActorManager::getInstance()->pushPassivePlay(attacker, true);
    }
  } else {
    // Only for survivors: the reaction would replace the death animation that onDead has just
    // started.
    playHitReaction();
  }
  // Called for a fallen fighter as well, since it also clears the attacker's counter state; arming
  // checks for life itself.
  armCounter(*attacker);
}

// --- writing hit points -------------------------------------------------------------

int Actor::healedHp(int value) {
  for (const Buff* lethargy : buffs_.getBuff(BuffId::Lethargy)) {
    // Each Lethargy buff rolls on its own, and the first success cancels the whole heal, including
    // its OnHealed passive.
    if (context_.rolls().percent() < lethargy->effectValue) return hp_;
  }
  double bonus = 0.0;
  for (int i = 0; i < kOwnLeaderForces; ++i) {
    skillForce force = statBlock_.getLeaderSkillForce(i);
    if (force.type == kHealUpForce) bonus += force.value;
  }
  for (const Buff* buff : buffs_.getBuff(BuffId::HealUp)) bonus += buff->effectValue;
  for (const Buff* buff : buffs_.getBuff(BuffId::HealDown)) bonus -= buff->effectValue;
  // Bonuses are added up before they are applied, unlike the compounding of damage: a heal of 200
  // with 50 up and 20 down gains 30 percent, giving 260.
  const int hp = hp_ + static_cast<int>(value + percentOf(value, bonus));
  if (checkPassiveTrigger(PassiveTrigger::OnHealed, 0)) {
    ActorManager::getInstance()->pushPassivePlay(this, false);
  }
  return hp;
}

int Actor::damagedHp(int value) {
  // Only the passive skill's own trigger can fire (and only it rolls): most fighters'
  // hits need one look into the skill table, not three.
  const skillData* passive = passiveRow();
  const int trigger = passive ? passive->getPassiveTrigger() : PassiveTrigger::None;
  if (trigger != PassiveTrigger::HpBelow && trigger != PassiveTrigger::BigHit) return hp_ - value;
  ActorManager* manager = ActorManager::getInstance();
  const bool before = checkPassiveTrigger(PassiveTrigger::HpBelow, hp_);
  const int hp = hp_ - value;
  // Fires only on the hit that crosses the threshold, not on later hits below it. hp may be
  // negative here; writeHp clamps it afterwards.
  if (!before && checkPassiveTrigger(PassiveTrigger::HpBelow, hp)) {
    manager->pushPassivePlay(this, false);
  }
  if (checkPassiveTrigger(PassiveTrigger::BigHit, value)) manager->pushPassivePlay(this, false);
  return hp;
}

void Actor::setHp(const ChangeHpInfo& info) {
  // A fallen fighter comes back only by revival: a heal on it would leave it
  // standing in the dead list with its death animation, and the battle would wait
  // for it forever.
  if (!isAlive()) return;
  switch (info.getType()) {
    case ChangeHpInfo::Heal:
      writeHp(healedHp(info.value), info);
      break;
    case ChangeHpInfo::Plain:
      // Added as it is, without blocks, bonuses or passives, so a negative value takes hit points
      // away.
      writeHp(hp_ + info.value, info);
      break;
    default:
      writeHp(damagedHp(info.value), info);
      break;
  }
}

void Actor::writeHp(int hp, const ChangeHpInfo& info) {
  const int old = hp_;
  const int maxHp = getMaxHp();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  hp_ = std::clamp(hp, 0, std::max(maxHp, 0));
  BattlePresentation& presentation = context_.presentation();
  // Wide: a defence tower's hit points times 100 do not fit an int.
  presentation.hpGaugeChanged(
      *this, maxHp > 0 ? static_cast<int>(static_cast<long long>(hp_) * 100 / maxHp) : 0);
  // The reported amounts are what really changed: 100 damage on 40 hit points records 40, and a
  // heal of 50 at 990 of 1000 shows 10.
  if (hp_ < old) {
    lastDamage_ = old - hp_;
    presentation.playDamageAnimation(*this, info);
  } else if (hp_ > old) {
    presentation.playHealAnimation(*this, hp_ - old);
  }
  // Only the step from above 0 to 0 counts, so one death runs onDead once. It comes last, so the
  // gauge and the damage number are reported before the death.
  if (old > 0 && hp_ == 0) onDead(false);
}
