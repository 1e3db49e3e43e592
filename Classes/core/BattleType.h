#pragma once
// The battle contexts GameData::setBattleType opens; GameData::battleType holds one.
enum eBattleType : int {
  eBattleType_Dungeon = 0,
  eBattleType_Arena = 1,
  eBattleType_Raid = 2,
  eBattleType_SpecialDungeon = 3,
  eBattleType_DeckBattle = 4,
  eBattleType_Tower = 5,
  eBattleType_GuildBattle = 6,
};
