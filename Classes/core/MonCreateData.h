#pragma once
// The battle stat block of one fighter, and every way of building it: from a
// member of the entered party, from a monster given by id and level, from the
// current battle's enemy group or opponent, from an opponent summary, and for the
// tower's defence fighter. The battle turns each block into a fighter.
#include <functional>

#include "core/SkillForce.h"
#include "core/SkillSlot.h"

struct BattleMonData;
struct CustomMonsterData;
struct DefenceTowerInfo;
struct DungeonMonsterData;

struct MonCreateData {
  static constexpr int kResistCount = 5;       // mechanic, fire, water, light, dark
  static constexpr int kSkillCount = 4;        // active 1, active 2, passive, leader
  static constexpr int kActiveSkillCount = 2;  // the skills with turns
  static constexpr int kLeaderForceCount = 4;  // 0, 1 own side's leader; 2, 3 the friend's

  // A draw of the battle's 31-bit generator (lrand48's sequence).
  using RandomDraw = std::function<long()>;

  int seq = 0;  // the owned monster's seq; -1 for enemies and opponents
  int monID = 0;
  int level = 0;
  int enhanceLv = 0;
  int maxHp = 0;
  int hp = 0;  // at the start of the fight
  int atk = 0;
  int spd = 0;
  int ct = 0;
  int eva = 0;
  int resist[kResistCount] = {};
  int hpBonus = 0;  // the parts of HP, attack and speed that leader skills add
  int atkBonus = 0;
  int spdBonus = 0;
  SkillSlot skills[kSkillCount];
  int skillTurn[kActiveSkillCount] = {};  // turns until active skill 1 and 2 are ready
  skillForce leaderForce[kLeaderForceCount];
  int partyPosition = 0;  // 0 leader, 1 to 3 members, 4 the friend; enemies: group index
  int dropGold = 0;
  int dropMon = 0;
  int dropLv = 0;

  // Each builder writes the whole block and returns true when it was built.

  // Member n (0 to 4) of the entered party.
  bool create(int n);
  // A monster by id and level (deck battles, the simulator). With a group its
  // attack, HP and speed are the group's at `position`, else the table's; the
  // first turns are drawn from 1 to each skill's turn.
  bool create(int monId, int level, int position, bool withDrops, const DungeonMonsterData* group,
              const BattleMonData* battleMon, const RandomDraw& draw);
  // The enemy at position n of the current battle, by the battle type.
  bool createEnemy(int n, bool withDrops);
  // An opponent's monster for display; false without one.
  bool create(const CustomMonsterData* summary);
  // The tower's defence fighter of a tower battle.
  bool create(const DefenceTowerInfo& tower);

  int getSeq() const { return seq; }
  int getMonID() const { return monID; }
  int getLevel() const { return level; }
  int getEnhanceLv() const { return enhanceLv; }
  int getMaxHp() const { return maxHp; }
  int getHp() const { return hp; }
  int getAtk() const { return atk; }
  int getSpd() const { return spd; }
  int getCt() const { return ct; }
  int getEva() const { return eva; }
  int getHpBonus() const { return hpBonus; }
  int getAtkBonus() const { return atkBonus; }
  int getSpdBonus() const { return spdBonus; }
  // Out-of-range indices give 0 or an empty entry.
  int getResist(int i) const { return i >= 0 && i < kResistCount ? resist[i] : 0; }
  SkillSlot getSkill(int i) const { return i >= 0 && i < kSkillCount ? skills[i] : SkillSlot(); }
  int getSkillTurn(int i) const { return i >= 0 && i < kActiveSkillCount ? skillTurn[i] : 0; }
  skillForce getLeaderSkillForce(int i) const {
    return i >= 0 && i < kLeaderForceCount ? leaderForce[i] : skillForce();
  }
  int getPartyPosition() const { return partyPosition; }
  int getDropCoin() const { return dropGold; }
  int getDropMon() const { return dropMon; }
  int getDropLv() const { return dropLv; }

 private:
  bool createFromDungeonGroup(int n, bool withDrops);
  bool createFromOpponent(const CustomMonsterData* team, int teamSize, int n, bool withLeader);
  void takeSummary(const CustomMonsterData& summary);
};
