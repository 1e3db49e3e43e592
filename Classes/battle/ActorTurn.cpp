// A fighter's turn: its start with cooldowns, stuns and the turn-start passive, the
// automatic skill choice or the player's, the use of a skill, counterattacks and
// the plays of its passive skill.
#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/SkillObject.h"
#include "core/DataSheet.h"

namespace {

// Returns a pointer into the data sheet's own map, so the caller holds the shared row and no copy.
// An unknown id gives null, which every caller here tests.
const skillData* findSkill(int skillId) {
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  auto found = table.find(skillId);
  return found == table.end() ? nullptr : &found->second;
}

// Readiness is the share of the cooldown already served: a cooldown of 4 turns with 1 left gives
// (4 - 1) * 100 / 4 = 75. A skill without a row, or with a cooldown below 1, keeps the struct's
// defaults, which also avoids a division by zero.
BattlePresentation::ActiveSkillOffer offer(int skillId, int turnsLeft) {
  BattlePresentation::ActiveSkillOffer result;
  result.skillId = skillId;
  const skillData* row = findSkill(skillId);
  if (row && row->getTurn() >= 1) {
    result.readiness = static_cast<float>(row->getTurn() - turnsLeft) * 100.0f / row->getTurn();
    result.turnsLeft = turnsLeft;
  }
  return result;
}

}  // namespace

bool Actor::isTurnBlocked() const {
  return buffs_.hasBuff(BuffId::Paralyze) || buffs_.hasBuff(BuffId::Mez) ||
         buffs_.hasBuff(BuffId::TurnBlock);
}

void Actor::countBegunTurn() { context_.countTurn(camp_); }

// Counters stop at 0, because turnStart and selectskillAI read 0 as ready to use.
void Actor::lowerCooldowns() {
  if (active1Turns_ > 0) setActive1SkillRemainTurn(active1Turns_ - 1);
  if (active2Turns_ > 0) setActive2SkillRemainTurn(active2Turns_ - 1);
}

// Returns true when the fighter has begun a skill or the player has been offered one. False covers
// death, a block, a passive that goes first, both skills cooling down, and an automatic choice
// that led to no skill.
bool Actor::turnStart(bool newTurn) {
  ActorManager* manager = ActorManager::getInstance();
  setAp(0);
  setCurrentSpd();
  bool passiveFirst = false;
  if (newTurn) {
    buffs_.turnStart();
    passiveFirst = checkPassiveTrigger(PassiveTrigger::TurnStart, 0);
  }
  // Life is tested after the buff tick and the passive check but before the turn is counted, so a
  // dead fighter neither counts a turn nor lowers its cooldowns.
  if (!isAlive()) return false;

  // A blocked turn still counts and still lowers the cooldowns. The block is tested before
  // passiveFirst, so a blocked fighter loses the passive play even when its trigger was met.
  if (isTurnBlocked()) {
    countBegunTurn();
    lowerCooldowns();
    manager->setActiveActor(this);
    showSelectMark(false);
    return false;
  }
  if (passiveFirst) {
    // The passive plays first; the turn starts again without a second tick.
    manager->pushPassivePlay(this, true);
    // This path leaves before the turn is counted and the cooldowns fall, so the restarted turn
    // does both exactly once.
    manager->setPendingActor(this);
    return false;
  }
  countBegunTurn();
  lowerCooldowns();
  manager->setActiveActor(this);
  // The cooldowns have just been lowered, so a skill that had 1 turn left is at 0 and usable now.
  if (active1Turns_ != 0 && active2Turns_ != 0) return false;
  if (context_.isAutoMode() || camp_ == eActorCamp_Enemy) return autoOn() != nullptr;
  context_.presentation().showActiveSkill(*this, offer(statBlock_.getSkill(0).id, active1Turns_),
                                          offer(statBlock_.getSkill(1).id, active2Turns_));
  return true;
}

SkillObject* Actor::autoOn() {
  ActorManager::getInstance()->hideTargetMark();
  return selectSkill(selectskillAI(), nullptr);
}

// Turns the slot into a skill id, then takes the first owned skill with that id. The result is
// null for an unknown slot such as the -1 of selectskillAI, for a skill the fighter lacks, and
// when the skill accepts no targets.
SkillObject* Actor::setSkill(int slot, Actor* target) {
  int skillId = 0;
  if (slot >= 0 && slot <= 2) {
    skillId = statBlock_.getSkill(slot).id;
  } else if (slot == kCounterSlot) {
    skillId = kCounterSkillId;
  } else {
    return nullptr;
  }
  for (const auto& skill : skills_) {
    if (!skill->getSkillRow() || skill->getSkillRow()->getId() != skillId) continue;
    return skill->setTargetActors(target) ? skill.get() : nullptr;
  }
  return nullptr;
}

SkillObject* Actor::selectSkill(int slot, Actor* target) {
  SkillObject* skill = setSkill(slot, target);
  if (!skill) return nullptr;
  const skillData* row = skill->getSkillRow();
  const bool needsDeath = row->getPassiveTrigger() == PassiveTrigger::OnDeath;
  // An on-death skill needs a dead user and any other skill a living one, so equal values mean a
  // mismatch: on-death with a living user is refused, and so is an ordinary skill with a dead one.
  if (needsDeath == isAlive()) {
    // Targets given for a use that does not happen must not join the next one.
    skill->clearTargets();
    return nullptr;
  }
  stopIdleCheck();
  // The counter rate applies only while turnCounter has marked the counter as running; every other
  // use strikes at 100.
  const bool counter = slot == kCounterSlot && counterState_ == CounterRunning;
  skill->setAttackInfo(1, counter ? static_cast<float>(counterRate_) : 100.0f);
  onAttack(skill);
  // The full cooldown is set after this turn's lowering. A skill with 3 turns falls to 2, 1 and 0
  // on the next turns, so it is usable again on the third one.
  if (slot == 0) setActive1SkillRemainTurn(row->getTurn());
  if (slot == 1) {
    setActive2SkillRemainTurn(row->getTurn());
    showBackGaugeBarEffect(false);
  }
  return skill;
}

SkillObject* Actor::turnCounter() {
  ActorManager::getInstance()->setTargetActor({0.0f, 0.0f}, SkillTarget::OneEnemy);
  // Set before selectSkill, which reads this state to decide whether counterRate_ applies.
  counterState_ = CounterRunning;
  if (!isAlive() || isTurnBlocked()) return nullptr;
  return selectSkill(kCounterSlot, counterTarget_);
}

int Actor::selectskillAI() const {
  const skillData* skill1 = findSkill(statBlock_.getSkill(0).id);
  const skillData* skill2 = findSkill(statBlock_.getSkill(1).id);
  if (!skill1 && !skill2) return -1;
  if (!skill1) return 1;
  if (!skill2) return 0;
  if (active1Turns_ > 0 && active2Turns_ > 0) return -1;
  if (active1Turns_ > 0) return 1;
  if (active2Turns_ > 0) return 0;

  const int type1 = skill1->getType();
  const int type2 = skill2->getType();
  // Between equal types the longer cooldown wins and a tie goes to slot 1: cooldowns 5 and 3 give
  // slot 0, while 4 and 4 give slot 1.
  if (type1 == type2) return skill2->getTurn() >= skill1->getTurn() ? 1 : 0;
  // From here the types differ, so a type names one slot.
  auto slotOf = [&](int type) { return type1 == type ? 0 : type2 == type ? 1 : -1; };
  ActorManager* manager = ActorManager::getInstance();
  const int camp = camp_;
  const int revive = slotOf(SkillType::Revive);
  if (revive >= 0 && manager->findActorResurrection(camp)) return revive;
  if (type2 == SkillType::Heal && manager->checkActorHealAI(camp, skill2->getTarget(), this)) {
    return 1;
  }
  if (type1 == SkillType::Heal && manager->checkActorHealAI(camp, skill1->getTarget(), this)) {
    return 0;
  }
  const int restore = slotOf(SkillType::Restore);
  if (restore >= 0 && manager->findActorRestore(camp)) return restore;
  // The first type in this order that either slot has wins, so an attack in slot 0 and a buff in
  // slot 1 give slot 1.
  for (int type : {SkillType::Buff, SkillType::Debuff, SkillType::Attack}) {
    if (slotOf(type) >= 0) return slotOf(type);
  }
  // Reached when neither type is in the list above, for instance a heal and a revive that both
  // found nobody to help.
  return 0;
}

// --- passive skill ---------------------------------------------------------------------

const skillData* Actor::passiveRow() const { return findSkill(statBlock_.getSkill(2).id); }

bool Actor::checkPassiveTrigger(int trigger, int value) {
  if (trigger == PassiveTrigger::None) return false;
  const skillData* passive = passiveRow();
  if (!passive || passive->getPassiveTrigger() != trigger) return false;
  if (trigger < PassiveTrigger::First || trigger > PassiveTrigger::Last) return false;
  const int v = passive->getPassiveTriggerValue();
  // One roll is drawn for each matching trigger, even where the case ignores it; moving it into
  // the cases would change how many rolls a battle draws.
  const int r = context_.rolls().percent();
  switch (trigger) {
    case PassiveTrigger::HpBelow:
      // Here value is hit points: 30 of 200 is 15 percent, which meets a limit of 20. Exactly 20
      // percent would not.
      return getMaxHp() > 0 && value * 100.0f / getMaxHp() < v;
    case PassiveTrigger::OnAttackCharacter:
    case PassiveTrigger::OnAttackAttribute:
    case PassiveTrigger::OnAttackSpecies:
    case PassiveTrigger::AttackedByAttribute:
    case PassiveTrigger::AttackedBySpecies:
    case PassiveTrigger::AttackedByCharacter:
      return value == v;
    case PassiveTrigger::BigHit:
      // Dividing by 10.0 keeps the fraction: with 255 maximum hit points the limit is 25.5, so 25
      // is refused and 26 goes on to the roll.
      if (value < getMaxHp() / 10.0) return false;
      return r < v;
    case PassiveTrigger::BattleStart:
      return true;
    default:
      return r < v;
  }
}

bool Actor::turnPassive(Actor* target) {
  const skillData* passive = passiveRow();
  if (!passive) return false;
  const bool needsDeath = passive->getPassiveTrigger() == PassiveTrigger::OnDeath;
  if (needsDeath == isAlive()) return false;

  const bool revive = passive->getType() == SkillType::Revive;
  Actor* aim = nullptr;
  if (passive->getTarget() == SkillTarget::OneEnemy && target && target->getCamp() != camp_) {
    // A revive needs a fallen target and other skills a standing one; a mismatch or a tower
    // cancels the passive instead of leaving it to pick another target.
    if (revive == target->isAlive() || target->isTower()) return false;
    aim = target;
  } else if (passive->getTarget() == SkillTarget::OneAlly && target && target->getCamp() == camp_) {
    // A revive aimed at a standing ally finds its own target instead.
    if (!revive && !target->isAlive()) return false;
    if (target->isTower()) return false;
    if (!revive || !target->isAlive()) aim = target;
  }
  return selectSkill(2, aim) != nullptr;
}
