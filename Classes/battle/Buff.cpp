/*
 * Makes buffs and answers what they are and do each turn. A skill's force goes through the
 * immunity check first, then its numbers are copied into a new Buff with the next index, and the
 * owner's BuffManager takes it over. Later the manager calls turn(), which acts on the owner for
 * healing, poison and damage over time; for other ids it does nothing.
 */
#include "battle/Buff.h"

#include <memory>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "core/DataSheet.h"

namespace {

constexpr int kImmunityLeaderForce = 2005;  // leader force: immune to the buff id of its value
constexpr int kOwnLeaderForces = 2;
// Effect types of an immunity buff (22).
constexpr int kImmuneToId = 43;            // to the buff id of its value
constexpr int kImmuneByChance = 44;        // to anything, by a percent roll
constexpr int kDebuffImmuneByChance = 66;  // to debuffs, by a percent roll

struct StateText {
  int buffId;
  const char* text;
};

const StateText kStateTexts[] = {
    {1, "heal"},        {2, "hpsteel"},    {4, "counter"},         {5, "provoke"},
    {6, "speedup"},     {9, "atkup"},      {15, "dmgdown"},        {21, "bless"},
    {24, "barrier"},    {27, "accuracy"},  {28, "doublecritical"}, {29, "paralyze"},
    {30, "poisoned"},   {31, "damageDot"}, {32, "lethargy"},       {34, "mez"},
    {35, "lifeStolen"}, {36, "atkdown"},   {37, "speeddown"},      {39, "dmgup"},
};

// The effect skeleton of buff ids 1 to 43.
const signed char kEffectIds[BuffId::LastKnown] = {
    28, 31, 0, 26,  42,  29,  0,  0,  27, 0,  0, 0,  0,  0,  46, 0, 0,  0, 29, 29, 30, 0,
    37, 43, 0, 111, 117, 118, 34, 35, 41, 36, 0, 40, 31, 39, 33, 0, 32, 0, 0,  0,  0};

}  // namespace

// Raised before use, so the first buff gets 1, and 0 remains the index of a cleared Buff.
int Buff::BuffIndexGenerator = 0;

std::string Buff::getStateTextBuffID(int buffId) {
  for (const StateText& entry : kStateTexts) {
    if (entry.buffId == buffId) return entry.text;
  }
  return std::string();
}

// The table starts at id 1, hence the shift by one: id 1 reads the first entry, 28. Ids outside
// the table give 0, the same as a listed id without an effect.
int Buff::getEffectID2BuffID(int buffId) {
  if (buffId < 1 || buffId > BuffId::LastKnown) return 0;
  return kEffectIds[buffId - 1];
}

// Leader forces are checked first and cost no roll. The immunity buffs follow in creation order,
// and the first that holds ends the search, so their order decides how many rolls are drawn.
bool Buff::isImmune(int buffId, Actor& owner) {
  for (int i = 0; i < kOwnLeaderForces; ++i) {
    skillForce force = owner.getStatBlock().getLeaderSkillForce(i);
    if (force.type == kImmunityLeaderForce && force.value == buffId) return true;
  }
  for (const Buff* immunity : owner.getBuffManager().getBuff(BuffId::Immunity)) {
    switch (immunity->effectType) {
      case kImmuneToId:
        if (immunity->effectValue == buffId) return true;
        break;
      case kImmuneByChance:
        if (owner.getContext().rolls().percent() < immunity->effectValue) return true;
        break;
      case kDebuffImmuneByChance:
        // The debuff test has to stay in front of the roll: swapped, a plain buff would use up a
        // roll too.
        if (BuffId::isDebuff(buffId) &&
            owner.getContext().rolls().percent() < immunity->effectValue) {
          return true;
        }
        break;
    }
  }
  return false;
}

bool Buff::create(int buffId, Actor* caster, Actor* owner, const skillData* skill,
                  const skillForce& force, bool stackable) {
  if (!owner || isImmune(buffId, *owner)) return false;
  auto buff = std::make_unique<Buff>();
  buff->index = ++BuffIndexGenerator;
  buff->caster = caster;
  buff->owner = owner;
  buff->buffId = buffId;
  buff->skill = skill;
  buff->effectType = force.type;
  buff->effectValue = force.value;
  buff->effectCorrect = force.correct;
  buff->effectTurn = force.turn;
  buff->stackable = stackable;
  // A buff an active skill puts on its own caster also covers the rest of the
  // caster's turn, which ends right after the cast.
  if (caster == owner && skill && skill->getGrade() == SkillGrade::Active) ++buff->effectTurn;
  // Ownership passes to the manager, which discards the buff of a fighter at 0 hit points; the
  // result is true even then.
  owner->getBuffManager().addBuff(std::move(buff));
  return true;
}

bool Buff::create(int buffId, Actor* caster, Actor* owner, int skillId, const skillForce& force,
                  bool stackable) {
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  auto found = table.find(skillId);
  if (found == table.end()) return false;
  // The buff keeps a pointer to the table's own entry, so that entry must outlive it.
  return create(buffId, caster, owner, &found->second, force, stackable);
}

bool Buff::isDebuff() const { return BuffId::isDebuff(buffId); }

bool Buff::isFromBattleStartPassive() const {
  return skill && skill->getGrade() == SkillGrade::Passive &&
         skill->getPassiveTrigger() == PassiveTrigger::BattleStart;
}

bool Buff::isCleansable() const {
  // A buff without a skill stays, as does one from a skill whose grade is neither active nor
  // passive.
  if (!skill) return false;
  return skill->getGrade() == SkillGrade::Active ||
         (skill->getGrade() == SkillGrade::Passive && !isFromBattleStartPassive());
}

void Buff::turn() {
  // Taken before setHp(), since a kill may destroy this object.
  Actor* bearer = owner;
  switch (buffId) {
    case BuffId::Heal: {
      // The percent is of the maximum, not the current hit points, and fractions are cut off: 5
      // percent of 1234 is 61.7 and heals 61.
      const int amount =
          static_cast<int>(bearer->getMaxHp() * static_cast<double>(effectValue) * 0.01);
      bearer->setHp(ChangeHpInfo(amount, ChangeHpInfo::Heal, ChangeHpInfo::Normal));
      break;
    }
    case BuffId::Poisoned:
    case BuffId::DamageDot: {
      const int damage = effectValue;
      bearer->regBuffText(buffId);
      // Straight to the hit points, past resistances and defensive buffs.
      bearer->setHp(ChangeHpInfo(damage, ChangeHpInfo::Even, ChangeHpInfo::Normal));
      break;
    }
    default:
      break;
  }
}
