// GameUtil's stat and skill formulas. The server computes the same stats and the
// battle-result hashes carry them, so the arithmetic of each step (single or
// double precision, order, truncation) is part of the protocol. Every floating
// step is its own statement so that no compiler fuses a multiply and an add.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"

namespace {

// Flat points for each enhance level. Both stat totals add them after the percentages, so no
// mastery or rune scales them: enhance level 3 is worth 30 attack and 150 hp, whatever else the
// monster has.
constexpr int kEnhanceAttack = 10;
constexpr int kEnhanceHp = 50;
// The resist stats must stay one unbroken run of enumerators, because a stat's distance from this
// first one is used as the index into the row's and the runes' resistances.
constexpr int kFirstResistStat = eActorStat_ResistMechanic;
constexpr int kLastResistStat = eActorStat_ResistDark;

// Mastery limits (`limit_type`).
constexpr int kLimitNever = 1001;
// For these three limits limit_attribute holds the species, element or character that the
// monster's row must match.
constexpr int kLimitSpecies = 1003;
constexpr int kLimitElement = 1004;
constexpr int kLimitCharacter = 1005;
constexpr int kAllResistCharacter = 2;  // a character limit to 2 raises every resistance

// Leader forces and their stats.
constexpr int kLeaderForceHp = 2001;
constexpr int kLeaderForceAttack = 2002;
constexpr int kLeaderForceSpeed = 2003;

// Both ends belong to the range.
constexpr int kFirstRareSymbol = 5001;
constexpr int kLastRareSymbol = 5006;

// attacker - 1, defender - 1 -> 2 strong, 1 neutral, 0 weak.
constexpr int kRelation[kElementCount][kElementCount] = {
    {1, 0, 2, 1, 1}, {2, 1, 0, 1, 1}, {0, 2, 1, 1, 1}, {1, 1, 1, 1, 2}, {1, 1, 1, 2, 1}};

// Force type -> the buff it causes; 0 for none.
constexpr int kLastForceType = 72;
// One row of the lookup that skillEffectType2BuffID does for a skill's force type.
struct ForceBuff {
  int forceType;
  int buffId;
};
// Each force type stands here once, while several may share a buff: 7 and 8 both give 3. A type
// with no row, such as 6, gives no buff. A row beyond 72 also needs a higher kLastForceType, since
// the range check runs before this table is searched.
constexpr ForceBuff kForceBuffs[] = {
    {5, 1},   {7, 3},   {8, 3},   {9, 33},  {10, 33}, {15, 29}, {16, 30}, {17, 31}, {19, 32},
    {22, 2},  {23, 35}, {24, 34}, {25, 5},  {26, 4},  {27, 9},  {28, 9},  {29, 36}, {30, 36},
    {31, 6},  {32, 6},  {33, 37}, {34, 37}, {35, 15}, {36, 15}, {37, 39}, {38, 39}, {41, 21},
    {42, 21}, {43, 22}, {44, 22}, {45, 23}, {46, 24}, {49, 38}, {50, 25}, {51, 16}, {52, 17},
    {53, 18}, {54, 10}, {55, 11}, {56, 12}, {57, 19}, {58, 20}, {59, 40}, {60, 41}, {61, 42},
    {62, 43}, {63, 26}, {64, 13}, {65, 7},  {66, 22}, {69, 27}, {70, 14}, {71, 8},  {72, 28}};

// Cut toward zero; values beyond int (only from absurd server data) stop at its ends.
int cutTowardZero(double value) {
  // NaN passes neither comparison below, and casting it to int would be undefined.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  // The range is settled by now, so the cast only drops the fraction: 12.9 becomes 12 and -12.9
  // becomes -12.
  return static_cast<int>(value);
}

// Callers do their sums in long long and narrow here, so an overflow stops at the int limit and
// does not wrap to the other sign.
int clampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// base + (max - base) / (cap - 1) x (level - 1), in single precision.
int grownStat(int base, int max, int cap, int level) {
  // A cap of 1 would divide by zero below; such a row has no growth and keeps its base.
  if (cap <= 1) return base;
  // The difference is taken in long long because max - base could overflow int. With base 100, max
  // 200, cap 11 and level 6, the range is 100, the step 10 and the growth 50, so the stat is 150.
  // The level is not limited: one above the cap goes on past max.
  const float range = static_cast<float>(static_cast<long long>(max) - base);
  // Dividing before multiplying is part of the result. The other order can round differently in
  // single precision, and the final cut can turn that into a whole point.
  const float perLevel = range / static_cast<float>(cap - 1);
  const float grown = perLevel * static_cast<float>(level - 1);
  const float value = static_cast<float>(base) + grown;
  return cutTowardZero(value);
}

bool isResistStat(int stat) { return stat >= kFirstResistStat && stat <= kLastResistStat; }

// A stat of a table row at a level, without the enhance term.
int tableStat(const monData& row, int level, eActorStat stat) {
  // Attack and hp are the only stats that grow with level; the others come straight from the row.
  switch (stat) {
    case eActorStat_Attack:
      return grownStat(row.getAtk(), row.getMaxAtk(), row.getMaxLevel(), level);
    case eActorStat_Hp:
      return grownStat(row.getHp(), row.getMaxHp(), row.getMaxLevel(), level);
    case eActorStat_Speed:
      return row.getSp();
    case eActorStat_Critical:
      return row.getCt();
    case eActorStat_Evasion:
      return row.getEva();
    default:
      // A stat that is not handled gives 1, the same answer statCalc gives for an unknown monster.
      return isResistStat(stat) ? row.getResist(stat - kFirstResistStat) : 1;
  }
}

int enhanceBonus(eActorStat stat) {
  if (stat == eActorStat_Attack) return kEnhanceAttack;
  if (stat == eActorStat_Hp) return kEnhanceHp;
  return 0;
}

// value x (1 + e x 0.01) in double precision, e widened from single.
int raisedByPercent(int value, double percent) {
  // Value 250 with 25 percent gives share 0.25, factor 1.25 and product 312.5, cut to 312. Because
  // of that cut, a rounding error just below a whole number costs a full point, so the steps must
  // not be merged or reordered.
  const double share = percent * 0.01;
  const double factor = share + 1.0;
  return cutTowardZero(factor * value);
}

// value + e in single precision.
int raisedBy(int value, float amount) {
  // The fraction of the amount counts only until the cut: 40 raised by 2.5 is 42. Above 16,777,216
  // single precision can no longer hold every integer, so the sum may be rounded.
  const float sum = static_cast<float>(value) + amount;
  return cutTowardZero(sum);
}

// The stat a mastery effect kind acts on; -1 for none.
int masteryEffectStat(int effectKind) {
  // The kinds do not follow the order of the stats, so they are mapped one by one. Critical and
  // evasion have no kind, which means masteries leave them alone.
  switch (effectKind) {
    case 1:
      return eActorStat_Attack;
    case 3:
      return eActorStat_Hp;
    case 2:
      return eActorStat_Speed;
    case 7:
      return eActorStat_ResistMechanic;
    case 5:
      return eActorStat_ResistFire;
    case 6:
      return eActorStat_ResistWater;
    case 9:
      return eActorStat_ResistLight;
    case 8:
      return eActorStat_ResistDark;
    default:
      return -1;
  }
}

// The effect is a percentage for attack and hp but plain points for speed and the resistances.
int applyMasteryEffect(int value, eActorStat stat, int effectKind, float effect) {
  if (masteryEffectStat(effectKind) != stat) return value;
  if (stat == eActorStat_Attack || stat == eActorStat_Hp) return raisedByPercent(value, effect);
  return raisedBy(value, effect);
}

bool masteryApplies(const MasteryData& mastery, const monData& row) {
  // A limit type that is not listed counts as no limit, so the mastery applies to every monster.
  switch (mastery.limit_type) {
    case kLimitNever:
      return false;
    case kLimitSpecies:
      return row.getSpecies() == mastery.limit_attribute;
    case kLimitElement:
      return row.getAttribute() == mastery.limit_attribute;
    case kLimitCharacter:
      return row.getMonCha() == mastery.limit_attribute;
    default:
      return true;
  }
}

// base + (level - 1) x growth, in single precision.
float masteryEffectAt(int baseValue, float growth, int level) {
  // Level 1 gives the bare base value. Base 5 with growth 0.5 gives 6.5 at level 4.
  const float grown = static_cast<float>(level - 1) * growth;
  return static_cast<float>(baseValue) + grown;
}

int withMasteries(int value, eActorStat stat, const monData& row) {
  const GameData* data = GameData::sharedDirector();
  // Masteries compound in the order they are equipped, with a cut to int after each effect. Two of
  // 10 percent take an attack of 101 to 111 and then to 122, while a single 20 percent would give
  // 121. Summing the effects first would therefore change the stat.
  for (int masteryId : data->equippedMasteryIds) {
    const auto held = data->masteryInfo.levels.find(masteryId);
    // An equipped mastery without a recorded level, or with one below 1, adds nothing; level 0
    // would otherwise count as one growth step under the base value.
    if (held == data->masteryInfo.levels.end() || held->second < 1) continue;
    const MasteryData* mastery = findMasteryRow(masteryId);
    if (!mastery || !masteryApplies(*mastery, row)) continue;
    const int level = held->second;
    const float e1 =
        masteryEffectAt(mastery->mastery_base_value_1, mastery->mastery_lv_up_effect_1, level);
    const float e2 =
        masteryEffectAt(mastery->mastery_base_value_2, mastery->mastery_lv_up_effect_2, level);
    // Here the effect kinds are ignored: the first effect goes to whichever resistance is asked
    // for and the second is unused. masteryApplies has already confined this to monsters of that
    // character.
    if (mastery->limit_type == kLimitCharacter && mastery->limit_attribute == kAllResistCharacter) {
      if (isResistStat(stat)) value = raisedBy(value, e1);
      continue;
    }
    // Both effects are tried in turn, so if they act on the same stat the second works on the
    // already raised value.
    value = applyMasteryEffect(value, stat, mastery->mastery_effect_1, e1);
    value = applyMasteryEffect(value, stat, mastery->mastery_effect_2, e2);
  }
  return value;
}

int withRunes(int value, eActorStat stat, const UserMonster& monster) {
  // For attack and hp the percentage comes first and the flat points after it, unscaled: 200 with
  // 25 percent and 10 points is 250, then 260. The other stats only have points.
  switch (stat) {
    case eActorStat_Attack:
      return clampToInt(static_cast<long long>(raisedByPercent(value, monster.rune_atk)) +
                        monster.rune_add_atk);
    case eActorStat_Hp:
      return clampToInt(static_cast<long long>(raisedByPercent(value, monster.rune_hp)) +
                        monster.rune_add_hp);
    case eActorStat_Speed:
      return clampToInt(static_cast<long long>(value) + monster.rune_spd);
    case eActorStat_Critical:
      return clampToInt(static_cast<long long>(value) + monster.rune_crt);
    case eActorStat_Evasion:
      return clampToInt(static_cast<long long>(value) + monster.rune_ev);
    default:
      // This check also guards the index below, which would fall outside rune_resist for any other
      // stat.
      if (!isResistStat(stat)) return value;
      return clampToInt(static_cast<long long>(value) +
                        monster.rune_resist[stat - kFirstResistStat]);
  }
}

// times (value + 100) / 100 in integers, cut toward zero.
int raisedByLeader(int stat, int value) {
  // Multiplying before dividing keeps the precision: 250 with a value of 15 is 28750 / 100, cut to
  // 287. The product of two ints needs long long.
  return clampToInt(static_cast<long long>(stat) * (static_cast<long long>(value) + 100) / 100);
}

void applyLeaderForce(const skillForce& force, int& hp, int& atk, int& spd) {
  switch (force.type) {
    case kLeaderForceHp:
      hp = raisedByLeader(hp, force.value);
      break;
    case kLeaderForceAttack:
      atk = raisedByLeader(atk, force.value);
      break;
    case kLeaderForceSpeed:
      spd = raisedByLeader(spd, force.value);
      break;
    default:
      break;
  }
}

// Replaces each "@" and the number after it (the decimal reading of the next two
// characters) with valueOf(number), searching on from the replacement.
template <class ValueOf>
std::string fillNumberedPlaceholders(std::string text, ValueOf valueOf) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    // In "@1%" the two characters read are "1%", which atoi takes as 1, so two characters are
    // replaced and the percent sign stays. A digit directly after a placeholder joins its number:
    // "@15" is placeholder 15, not 1 followed by a 5.
    const int number = std::atoi(text.substr(at + 1, 2).c_str());
    const size_t width = 1 + std::to_string(number).size();
    text.replace(at, std::min(width, text.size() - at), valueOf(number));
  }
  return text;
}

std::string shortDecimal(float value) {
  char text[32];
  // %g drops trailing zeros, so 7 prints as "7" and 6.5 as "6.5". It keeps six significant digits
  // and turns to exponent form from a million on.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

// Works from a table row alone, so the monster need not be owned, and neither masteries nor runes
// count. An unknown id gives 1, while the overload for owned monsters gives 0.
int GameUtil::statCalc(int monId, int level, eActorStat stat, int enhanceLevel) {
  const monData* row = findMonsterRow(monId);
  if (!row) return 1;
  return clampToInt(static_cast<long long>(tableStat(*row, level, stat)) +
                    static_cast<long long>(enhanceLevel) * enhanceBonus(stat));
}

int GameUtil::statCalc(int seq, eActorStat stat, bool withBonus) {
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  if (!monster) return 0;
  const monData* row = findMonsterRow(monster->mon_id);
  if (!row) return 0;
  const int value = tableStat(*row, monster->mon_lv, stat);
  // The plain value leaves out the enhance points too; they are part of statCalcPlus.
  if (!withBonus) return value;
  return clampToInt(static_cast<long long>(value) + statCalcPlus(seq, stat));
}

// Gives only what is added to the table stat. The whole chain of masteries, runes and enhance
// points is run on the base, and the base is then subtracted. The percentages need the full value
// to work on, so the bonus can't be computed by itself. It is negative if the effects lower the
// stat.
int GameUtil::statCalcPlus(int seq, eActorStat stat) {
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  if (!monster) return 0;
  const monData* row = findMonsterRow(monster->mon_id);
  if (!row) return 0;
  const int base = tableStat(*row, monster->mon_lv, stat);
  int value = withMasteries(base, stat, *row);
  value = withRunes(value, stat, *monster);
  value = clampToInt(static_cast<long long>(value) +
                     static_cast<long long>(monster->enhance_lv) * enhanceBonus(stat));
  return clampToInt(static_cast<long long>(value) - base);
}

int GameUtil::attributeRelation(int attacker, int defender) {
  // Elements outside the table count as neutral and never reach the index.
  if (attacker < 1 || attacker > kElementCount || defender < 1 || defender > kElementCount)
    return 1;
  // Attacker 1 against defender 3 reads row 0, column 2 and is strong; the reverse is weak.
  // Elements 4 and 5 are strong against each other.
  return kRelation[attacker - 1][defender - 1];
}

bool GameUtil::checkApplyLeaderSkill(int leaderSkillId, int monId) {
  const skillData* skill = findSkillRow(leaderSkillId);
  const monData* monster = findMonsterRow(monId);
  // Both rows must exist, even for the battle trigger, which does not look at the monster.
  if (!skill || !monster) return false;
  const int condition = skill->getLeaderTriggerSet();
  switch (skill->getLeaderTrigger()) {
    case 1: {
      // The answer depends on the battle type set at the moment of the call. Condition 1 holds in
      // any battle, 2 in the two dungeon types, 3 in the arena, and other values never.
      const int battleType = GameData::sharedDirector()->battleType;
      if (condition == 1) return true;
      if (condition == 2) {
        return battleType == eBattleType_Dungeon || battleType == eBattleType_SpecialDungeon;
      }
      return condition == 3 && battleType == eBattleType_Arena;
    }
    case 2:
      return monster->getMonCha() == condition;
    case 3:
      return monster->getAttribute() == condition;
    case 4:
      return monster->getSpecies() == condition;
    default:
      return false;
  }
}

void GameUtil::setLeaderSkillForceStat(const skillForce& first, const skillForce& second, int& hp,
                                       int& atk, int& spd) {
  // The forces compound, with a cut between them: 99 hp with 10 and then 20 percent becomes 108,
  // then 129.
  applyLeaderForce(first, hp, atk, spd);
  applyLeaderForce(second, hp, atk, spd);
}

std::vector<int> GameUtil::skillEffectType2BuffID(int forceType) {
  if (forceType < 1 || forceType > kLastForceType) return {};
  for (const ForceBuff& entry : kForceBuffs) {
    if (entry.forceType == forceType) return {entry.buffId};
  }
  return {};
}

std::vector<int> GameUtil::skillID2BuffID(int skillId) {
  const skillData* skill = findSkillRow(skillId);
  if (!skill) return {};
  std::vector<int> buffs;
  for (int n = 0; n < kSkillEffectCount; ++n) {
    // Level 1 will do because only the force type is read. Buffs keep the order of the effects,
    // and one that two effects share is listed twice.
    for (int buff : skillEffectType2BuffID(skill->getForce(n, 1).type)) buffs.push_back(buff);
  }
  return buffs;
}

std::string GameUtil::getSkillDetail(const skillData* skill, int level) {
  if (!skill) return "NULL";
  const skillForce first = skill->getForce(0, level);
  const skillForce second = skill->getForce(1, level);
  // Numbers 1, 2 and 6 describe the first force, 3, 4 and 7 the second, and 5 the passive trigger.
  // A placeholder with another number is removed from the text.
  return fillNumberedPlaceholders(skill->getDescDetail(), [&](int number) -> std::string {
    switch (number) {
      case 1:
        return std::to_string(first.value);
      case 2:
        return std::to_string(first.turn);
      case 3:
        return std::to_string(second.value);
      case 4:
        return std::to_string(second.turn);
      case 5:
        return std::to_string(skill->getPassiveTriggerValue());
      case 6:
        return std::to_string(first.correct);
      case 7:
        return std::to_string(second.correct);
      default:
        return {};
    }
  });
}

std::string GameUtil::getMasteryDetail(int masteryId, int level) {
  const MasteryData* mastery = findMasteryRow(masteryId);
  if (!mastery) return "NULL";
  const std::string text =
      TextManager::sharedDirector()->getText(TextKind_Text, mastery->mastery_desc);
  // Uses the same masteryEffectAt as the stat calculation, so the text shows the effect that is
  // applied, with its fraction and before any cut to int.
  return fillNumberedPlaceholders(text, [&](int number) -> std::string {
    if (number == 1) {
      return shortDecimal(
          masteryEffectAt(mastery->mastery_base_value_1, mastery->mastery_lv_up_effect_1, level));
    }
    if (number == 2) {
      return shortDecimal(
          masteryEffectAt(mastery->mastery_base_value_2, mastery->mastery_lv_up_effect_2, level));
    }
    return {};
  });
}

bool GameUtil::isMonsterRareSymbol(int monId) {
  return monId >= kFirstRareSymbol && monId <= kLastRareSymbol;
}

bool GameUtil::isMonsterCharBattleEnable(int monCha) { return monCha >= 1 && monCha <= 4; }
