#pragma once
// The stat numbers every stat formula and the battle use.
enum eActorStat : int {
  eActorStat_Attack = 0,
  eActorStat_Hp = 1,
  eActorStat_Speed = 2,
  eActorStat_Critical = 3,
  eActorStat_Evasion = 4,
  eActorStat_ResistMechanic = 5,  // the five resistances follow in element order
  eActorStat_ResistFire = 6,
  eActorStat_ResistWater = 7,
  eActorStat_ResistLight = 8,
  eActorStat_ResistDark = 9,
};
