#pragma once
// The static game tables read from the downloaded "DT_" files, and the set of
// forbidden words. Filled by the title scene's loader; every screen then looks
// rows up by key. Rows link to rows of other tables of this instance (islands to
// areas, areas to dungeons, monsters to their evolutions, quests to scripts);
// re-reading a table drops the links into its old rows.
#include <map>
#include <set>
#include <string>

#include <json/value.h>

#include "core/AchievementData.h"
#include "core/AreaData.h"
#include "core/ArenaRewardData.h"
#include "core/CollectionData.h"
#include "core/DungeonData.h"
#include "core/EventData.h"
#include "core/IslandData.h"
#include "core/MasteryData.h"
#include "core/MonData.h"
#include "core/PartData.h"
#include "core/PriceData.h"
#include "core/QuestData.h"
#include "core/RankData.h"
#include "core/RuneData.h"
#include "core/SkillData.h"
#include "core/SkillEffectData.h"
#include "core/TowerData.h"

class DataSheet {
 public:
  static DataSheet* pSingleton;
  static DataSheet* getInstance();

  std::map<int, monData> m_monDataMap;
  std::map<int, skillData> m_skillDataMap;
  std::map<int, skillEffectData> m_skillEffectDataMap;
  std::map<int, collectionData> m_collectionDataMap;
  std::map<int, IslandData> m_islandDataMap;
  std::map<int, AreaData> m_areaDataMap;
  std::map<int, DungeonData> m_dungeonDataMap;
  std::map<int, SpDungeonData> m_spDungeonDataMap;
  std::map<int, EventData> m_eventDataMap;
  std::map<int, QuestData> m_questDataMap;
  std::map<int, AchievementData> m_achievementDataMap;
  std::map<int, AchievementGroupData> m_achievementGroupDataMap;
  std::map<int, PartData> m_partDataMap;
  std::map<int, MasteryData> m_masteryDataMap;
  std::map<int, ArenaRewardData> m_arenaRewardDataMap;
  std::map<int, TowerData> m_towerDataMap;
  std::map<int, RuneData> m_runeDataMap;
  std::map<int, RuneOptData> m_runeOptDataMap;
  std::map<int, RankData> m_rankDataMap;
  std::map<int, PriceData> m_priceStaminaMap;
  std::map<int, PriceData> m_priceBattlePtMap;
  std::map<int, PriceData> m_priceFriendAddMap;
  std::map<int, PriceData> m_priceInvenAddMap;
  std::map<int, Json::Value> m_guildMatchRewardMap;
  int m_unlockIslandCrackRank = 0;
  int m_unlockTownArenaRank = 0;
  int m_unlockTownRaidRank = 0;
  int m_unlockTownTowerRank = 0;
  std::set<std::string> m_badWordSet;

  // Empties every table, zeroes the unlock ranks and empties the word set.
  void Clear();

  // The table readers, each taking the parsed file. False, with the table left as
  // it was, for a null pointer; false, with the table empty, for a document
  // without rows (the event table accepts an empty list) or with a malformed row.
  bool DataLoadMonsterInfo(Json::Value* document);
  bool DataLoadSkillInfo(Json::Value* document);
  bool DataLoadSkillSkeletonInfo(Json::Value* document);
  bool DataLoadCollectionInfo(Json::Value* document);
  bool DataLoadMapIsland(Json::Value* document);
  bool DataLoadMapArea(Json::Value* document);
  bool DataLoadMapDungeon(Json::Value* document);
  bool DataLoadMapSpDungeon(Json::Value* document);
  bool DataLoadEvent(Json::Value* document);
  bool DataLoadQuest(Json::Value* document);
  bool DataLoadAchievement(Json::Value* document);
  bool DataLoadPart(Json::Value* document);
  bool DataLoadMastery(Json::Value* document);
  bool DataLoadArenaReward(Json::Value* document);
  bool DataLoadTower(Json::Value* document);
  bool DataLoadRune(Json::Value* document);
  bool DataLoadRuneOpt(Json::Value* document);
  bool DataLoadRank(Json::Value* document);
  bool DataLoadPrice(Json::Value* document);
  bool DataLoadGuildMatchReward(Json::Value* document);

  // The packaged "badword.txt", one word a line; a missing file gives no words.
  bool DataLoadBadWord();
  // Run after the last table; nothing to do yet.
  bool DataLoadLocal();

 private:
  DataSheet();
};
