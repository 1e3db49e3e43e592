#pragma once
// The plain integers the battle names things by: camps, formation slots, buff ids,
// passive triggers and the skill table's kinds.

enum eActorCamp { eActorCamp_Friend = 0, eActorCamp_Enemy = 1 };

// A fighter's formation slot: 0 to 4 from the start table.
enum eBattlePosition {
  eBattlePosition_NotSet = 5,  // before set-up
  eBattlePosition_Tower = 6,
};

// Buff ids: 1 to 28 are buffs, 29 and above debuffs.
namespace BuffId {
constexpr int Heal = 1;
constexpr int LifeDrain = 2;  // "hpsteel"
constexpr int HealUp = 3;
constexpr int Counter = 4;
constexpr int Provoke = 5;
constexpr int SpeedUp = 6;
constexpr int SpeedUpUnderHp = 7;
constexpr int SpeedUpByAttack = 8;
constexpr int AttackUp = 9;
constexpr int AttackUpUnderHp = 10;
constexpr int AttackUpVsAttribute = 11;
constexpr int AttackUpVsSpecies = 12;
constexpr int AttackUpVsBuffed = 13;
constexpr int AttackUpByMaxHp = 14;
constexpr int DamageDown = 15;
constexpr int DamageDownUnderHp = 16;
constexpr int DamageDownVsAttribute = 17;
constexpr int DamageDownVsSpecies = 18;
constexpr int ApGainVsAttribute = 19;
constexpr int ApGainVsSpecies = 20;
constexpr int Bless = 21;
constexpr int Immunity = 22;
constexpr int FlatDamageDown = 23;
constexpr int Barrier = 24;
constexpr int Spread = 25;
constexpr int Evasion = 26;
constexpr int Accuracy = 27;
constexpr int DoubleCritical = 28;
constexpr int LastBuff = 28;
constexpr int Paralyze = 29;
constexpr int Poisoned = 30;
constexpr int DamageDot = 31;
constexpr int Lethargy = 32;  // blocks heals
constexpr int HealDown = 33;
constexpr int Mez = 34;
constexpr int LifeStolen = 35;
constexpr int AttackDown = 36;
constexpr int SpeedDown = 37;
constexpr int TurnBlock = 38;  // skips turns like paralyze and mez
constexpr int DamageUp = 39;
constexpr int DamageUpVsAttribute = 40;
constexpr int DamageUpVsSpecies = 41;
constexpr int ApLossVsAttribute = 42;
constexpr int ApLossVsSpecies = 43;
constexpr int LastKnown = 43;

constexpr bool isDebuff(int id) { return id > LastBuff; }
}  // namespace BuffId

// The skill table's `PassiveTrigger`: when a passive skill plays.
namespace PassiveTrigger {
constexpr int None = 1000;
constexpr int TurnStart = 1001;
constexpr int HpBelow = 1002;
constexpr int OnAttack = 1003;
constexpr int OnAttackCharacter = 1004;
constexpr int OnAttackAttribute = 1005;
constexpr int OnAttackSpecies = 1006;
constexpr int OnAttacked = 1007;
constexpr int BigHit = 1008;
constexpr int OnKill = 1009;
constexpr int OnDeath = 1010;
constexpr int OnHealed = 1011;
constexpr int OnHealOther = 1012;
constexpr int EnemyDied = 1013;
constexpr int AttackedByAttribute = 1014;
constexpr int AttackedBySpecies = 1015;
constexpr int AttackedByCharacter = 1016;
constexpr int BattleStart = 1017;
constexpr int AllyDied = 1018;
constexpr int OnEvade = 1019;
constexpr int OnRevived = 1020;
constexpr int First = 1001;
constexpr int Last = 1020;
}  // namespace PassiveTrigger

// The skill table's `type` (what a skill does, for the automatic choice).
namespace SkillType {
constexpr int Attack = 0;
constexpr int Buff = 1;
constexpr int Heal = 2;
constexpr int Revive = 3;
constexpr int Restore = 4;  // removes debuffs
constexpr int Debuff = 5;
}  // namespace SkillType

// The skill table's `target`.
namespace SkillTarget {
constexpr int OneEnemy = 0;
constexpr int Caster = 1;
constexpr int AllAllies = 2;
constexpr int OneAlly = 3;
constexpr int AllEnemies = 4;
constexpr int RandomFighter = 5;
constexpr int Everyone = 6;
}  // namespace SkillTarget

// The skill table's `grade`.
namespace SkillGrade {
constexpr int Active = 1;
constexpr int Passive = 2;
}  // namespace SkillGrade

// Action points: a full gauge, when the fighter acts.
constexpr int kMaxActionPoints = 100000;
