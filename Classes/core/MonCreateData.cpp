/*
 * Builds the starting values of one fighter: stats, skills, first skill turns, bonuses and drops.
 * Party members are copied from enterParty, while createEnemy chooses an enemy's source by the
 * battle type, so GameData must hold that battle's data beforehand. The builders reset the object
 * before filling it, which returns fields a source does not set to their defaults. Their checks
 * come before the reset, so a false result leaves the object as it was.
 */
#include "core/MonCreateData.h"

#include "core/BattleMonData.h"
#include "core/BattleType.h"
#include "core/CustomMonsterData.h"
#include "core/DefenceTowerInfo.h"
#include "core/DungeonMonsterData.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"

namespace {

// Given to fighters from every source but the party, whose members bring their own seq.
constexpr int kNoSeq = -1;
// Index of the skill slot that createFromOpponent reads as the leader skill.
constexpr int kLeaderSlot = 3;
constexpr int kOpponentTeamSize = 5;  // arena and guild battle
constexpr int kSummaryTeamSize = 4;   // tower and raid

// 1 to the skill's turn; 1 without a draw when the skill is missing or has no turn.
int drawnFirstTurn(int skillId, const MonCreateData::RandomDraw& draw) {
  const skillData* skill = findSkillRow(skillId);
  if (!skill || skill->getTurn() <= 0) return 1;
  // The remainder runs from 0 to the turn minus 1, hence the added 1: a skill of 4 turns and a
  // draw of 10 give 2 + 1 = 3.
  return static_cast<int>(draw() % skill->getTurn()) + 1;
}

}  // namespace

bool MonCreateData::create(int n) {
  if (n < 0 || n >= EnterDungeonPartyInfo::kMemberCount) return false;
  const EnterDungeonMonInfo& member = GameData::sharedDirector()->enterParty.members[n];
  *this = MonCreateData();
  seq = member.seq;
  monID = member.mon_id;
  level = member.mon_lv;
  enhanceLv = member.enhance_lv;
  maxHp = member.maxHp;
  // Current HP is copied apart from maxHp, so a member can start the battle already hurt.
  hp = member.hp;
  atk = member.atk;
  spd = member.spd;
  ct = member.ct;
  eva = member.eva;
  for (int i = 0; i < kResistCount; ++i) resist[i] = member.resist[i];
  hpBonus = member.hpBonus;
  atkBonus = member.atkBonus;
  spdBonus = member.spdBonus;
  for (int i = 0; i < kSkillCount; ++i) skills[i] = member.skills[i];
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = member.skillTurn[i];
  for (int i = 0; i < kLeaderForceCount; ++i) leaderForce[i] = member.leaderForce[i];
  partyPosition = member.partyPosition;
  return true;
}

bool MonCreateData::create(int monId, int monLevel, int position, bool withDrops,
                           const DungeonMonsterData* group, const BattleMonData* battleMon,
                           const RandomDraw& draw) {
  *this = MonCreateData();
  seq = kNoSeq;
  monID = monId;
  level = monLevel;
  partyPosition = position;
  // The group's stats count only for a position inside the group. Without a group, or beyond its
  // places, statCalc derives them from the monster's id and level.
  const bool groupPlace = group && position >= 0 && position < DungeonMonsterData::kPlaceCount;
  if (groupPlace) {
    atk = group->monAtk[position];
    maxHp = group->monHp[position];
    spd = group->monSpd[position];
  } else {
    atk = GameUtil::statCalc(monId, monLevel, eActorStat_Attack, 0);
    maxHp = GameUtil::statCalc(monId, monLevel, eActorStat_Hp, 0);
    spd = GameUtil::statCalc(monId, monLevel, eActorStat_Speed, 0);
  }
  hp = maxHp;
  if (battleMon) {
    for (int i = 0; i < kSkillCount; ++i) skills[i] = battleMon->skills[i];
  }
  // This must follow the copying of the skills, whose ids it looks up. A skill without a turn
  // takes no draw, so the number of draws depends on the skills, which matters if the generator is
  // to repeat a sequence.
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = drawnFirstTurn(skills[i].id, draw);
  // A boss takes its two boss skills only as a pair; the drawn turns stay.
  if (groupPlace && position == 0 && group->boss_skill_1 > 0 && group->boss_skill_2 > 0) {
    // Only the ids change, so both slots keep the levels they had. With boss_skill_1 set and
    // boss_skill_2 at 0, neither slot is touched.
    skills[0].id = group->boss_skill_1;
    skills[1].id = group->boss_skill_2;
  }
  if (group && withDrops) {
    dropGold = group->drop_gold;
    dropMon = group->drop_mon;
    dropLv = group->drop_lv;
  }
  return true;
}

bool MonCreateData::createEnemy(int n, bool withDrops) {
  const GameData* data = GameData::sharedDirector();
  // Arena and guild opponents have five places and apply their leader's skill; tower and raid
  // teams have four and do not.
  switch (data->battleType) {
    case eBattleType_Dungeon:
    case eBattleType_SpecialDungeon:
      return createFromDungeonGroup(n, withDrops);
    case eBattleType_Arena:
      return createFromOpponent(data->arenaBattleEnemy.monsters, kOpponentTeamSize, n, true);
    case eBattleType_GuildBattle:
      return createFromOpponent(data->guildMatchEnemy.monsters, kOpponentTeamSize, n, true);
    case eBattleType_Tower:
      return createFromOpponent(data->towerMonInfo.monsters, kSummaryTeamSize, n, false);
    case eBattleType_Raid:
      if (!createFromOpponent(data->raidBattleInfo.monsters, kSummaryTeamSize, n, false))
        return false;
      // The boss's remaining HP fights against the maximum stored when the raid began.
      if (n == 0) maxHp = data->raidBossMaxHp;
      return true;
    default:
      return false;
  }
}

bool MonCreateData::createFromDungeonGroup(int n, bool withDrops) {
  const GameData* data = GameData::sharedDirector();
  const auto found = data->dungeonMonsters.find(data->appearMonIndex);
  if (found == data->dungeonMonsters.end()) return false;
  const DungeonMonsterData& group = found->second;
  if (n < 0 || n >= DungeonMonsterData::kPlaceCount) return false;
  // Looked up before the reset, both to refuse a monster without a table row and because the
  // skills come from that row.
  const monData* row = findMonsterRow(group.monId[n]);
  if (!row) return false;
  *this = MonCreateData();
  seq = kNoSeq;
  monID = group.monId[n];
  level = group.monLv[n];
  atk = group.monAtk[n];
  spd = group.monSpd[n];
  maxHp = group.monHp[n];
  hp = maxHp;
  // The table gives skill ids only, so each skill enters at level 1.
  for (int i = 0; i < kSkillCount; ++i) skills[i] = {row->getSkill(i), 1};
  // Each boss skill replaces its active skill on its own.
  if (n == 0 && group.boss_skill_1 > 0) skills[0].id = group.boss_skill_1;
  if (n == 0 && group.boss_skill_2 > 0) skills[1].id = group.boss_skill_2;
  // Runs after the boss skills are in place, so the turns belong to the skills the boss really
  // has, unlike the create() that draws its turns.
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = findSkillTurnOr(skills[i].id, 0);
  partyPosition = n;
  if (withDrops) {
    dropGold = group.drop_gold;
    dropMon = group.drop_mon;
    dropLv = group.drop_lv;
  }
  return true;
}

bool MonCreateData::createFromOpponent(const CustomMonsterData* team, int teamSize, int n,
                                       bool withLeader) {
  if (n < 0 || n >= teamSize) return false;
  const CustomMonsterData& summary = team[n];
  if (!findMonsterRow(summary.getMonID())) return false;
  // This resets the whole object, so the turns, the position and the leader bonuses have to be set
  // after it.
  takeSummary(summary);
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = findSkillTurnOr(skills[i].id, 0);
  partyPosition = n;
  if (!withLeader) return true;
  // The leader is the monster in place 0, whichever n is being built, and its skill is tested
  // against the leader itself too.
  const SkillSlot leader = team[0].getSkill(kLeaderSlot);
  const skillData* leaderSkill = findSkillRow(leader.id);
  // No leader skill, or one that does not apply to this monster, is no failure: the fighter is
  // complete, with its bonuses left at their defaults.
  if (!leaderSkill || !GameUtil::checkApplyLeaderSkill(leader.id, monID)) return true;
  leaderForce[0] = leaderSkill->getForce(0, leader.level);
  leaderForce[1] = leaderSkill->getForce(1, leader.level);
  // The block keeps the base attack and speed (and maximum HP); the fighter adds
  // each bonus once. Only the current HP starts boosted.
  int boostedHp = hp;
  int boostedAtk = atk;
  int boostedSpd = spd;
  GameUtil::setLeaderSkillForceStat(leaderForce[0], leaderForce[1], boostedHp, boostedAtk,
                                    boostedSpd);
  // The boost is worked out on copies and kept as a difference. If 1000 HP are boosted to 1200,
  // hpBonus is 200, hp becomes 1200 and maxHp stays 1000.
  hpBonus = boostedHp - hp;
  atkBonus = boostedAtk - atk;
  spdBonus = boostedSpd - spd;
  // Has to follow the hpBonus line, which needs the unboosted hp; the other way round the bonus
  // would be 0.
  hp = boostedHp;
  return true;
}

bool MonCreateData::create(const CustomMonsterData* summary) {
  if (!summary) return false;
  takeSummary(*summary);
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = findSkillTurnOr(skills[i].id, 1);
  return true;
}

// Common part of the fighters made from a monster summary. It leaves skillTurn and partyPosition
// at their defaults, for the caller to set where needed.
void MonCreateData::takeSummary(const CustomMonsterData& summary) {
  *this = MonCreateData();
  seq = kNoSeq;
  monID = summary.getMonID();
  level = summary.getLevel();
  maxHp = summary.getHp();
  hp = maxHp;
  atk = summary.getAtk();
  spd = summary.getSpd();
  ct = summary.getCt();
  eva = summary.getEva();
  for (int i = 0; i < kResistCount; ++i) resist[i] = summary.getResist(i);
  for (int i = 0; i < kSkillCount; ++i) skills[i] = summary.getSkill(i);
}

// A tower fights as a monster block without a monster: monID keeps its default, and the stats come
// from values[1] to values[3].
bool MonCreateData::create(const DefenceTowerInfo& tower) {
  *this = MonCreateData();
  seq = kNoSeq;
  level = 1;
  maxHp = 1;
  hp = 1;
  atk = tower.values[1];
  spd = tower.values[2];
  ct = tower.values[3];
  // Every slot gets the same skill, so whichever slot is used, the tower acts with the one from
  // values[4].
  for (SkillSlot& skill : skills) skill = {tower.values[4], 1};
  for (int i = 0; i < kActiveSkillCount; ++i) skillTurn[i] = findSkillTurnOr(skills[i].id, 1);
  return true;
}
