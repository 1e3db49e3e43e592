#pragma once
// The sounds the code plays by name, as indexes of SoundManager::soundFileNameList:
// ids 1 to 8 are music, 9 and above effects. The battle's hit, shot and skill effects
// (100 to 142) are chosen by the skill and effect tables, not named here.
enum SoundId {
  SoundId_None = 0,
  SoundId_FieldMusic = 1,  // 1 to 4 by the area's "map_sound", 7 for a raid
  SoundId_WorldMapMusic = 5,
  SoundId_BossMusic = 6,  // a battle against a boss group
  SoundId_HubMusic = 8,
  SoundId_BattleWarning = 10,
  SoundId_BattleReady = 11,
  SoundId_BattleGo = 12,
  SoundId_GameOver = 13,
  SoundId_DungeonClear = 14,
  SoundId_BoxOpen = 15,  // the dungeon walk's treasure overlay
  SoundId_LevelUp = 16,
  SoundId_Footstep = 17,    // loops while the dungeon avatar walks
  SoundId_MenuSelect = 20,  // every button
  SoundId_MenuButton = 21,  // the hub's menu button
  SoundId_Encounter = 22,
  SoundId_PickUp = 23,  // a box, heal or revival point reached
  SoundId_ResultGold = 24,
  SoundId_ResultCapsule = 25,
  SoundId_GachaEffect = 28,
  SoundId_GachaCapsule = 29,
  SoundId_GachaResult = 30,
  SoundId_SkillStart = 120,  // also the camera's zoom on a fighter
};

// The field music of an area's "map_sound" (a raid's map sound is 6).
inline int fieldMusicOf(int mapSound) { return SoundId_FieldMusic + mapSound; }
