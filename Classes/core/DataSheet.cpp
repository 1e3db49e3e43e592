/*
 * Fills the game's lookup tables from JSON documents, and the bad words from a text file. The JSON
 * readers share one routine that empties the tables, checks the document and stops at the first
 * malformed row. Some tables refer to others by raw pointers into map nodes, which stay in place
 * while a map grows. That sets a loading order: islands before areas, areas before dungeons,
 * events before quests. Reading the earlier table of such a pair again drops the links between
 * them, so the later one must then be read again too.
 */
#include "core/DataSheet.h"

#include <string>
#include <utility>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableRow.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// Ids above this are the rarity symbols, not monsters.
constexpr int kLastMonsterId = 5000;
const char* const kBadWordFile = "badword.txt";

// Whether a document without rows counts as read. DataLoadEvent alone accepts one; for the other
// tables it is a failure.
enum class EmptyDocument { Refused, Accepted };

// The steps every reader shares. `emptyTables` empties what the reader fills
// (and the links into it); `readRow` reads one row, false when it is malformed.
template <class EmptyTables, class ReadRow>
bool readDocument(const char* reader, Json::Value* document, EmptyDocument onEmpty,
                  EmptyTables emptyTables, ReadRow readRow) {
  // A null document is refused before anything is emptied, so the data loaded earlier stays. The
  // failures further down leave the tables empty.
  if (!document) return false;
  emptyTables();
  if (GameData::sharedDirector()->debugLevel > 0) {
    engine::logDebug("%s %s", reader, document->toStyledString().c_str());
  }
  // A number or a text has no rows. An object is let through like an array: its members' values
  // are the rows and its keys are not looked at.
  if (!document->isArray() && !document->isObject()) return false;
  if (document->size() == 0) return onEmpty == EmptyDocument::Accepted;
  Json::ArrayIndex place = 0;
  for (const Json::Value& row : *document) {
    if (!readRow(row)) {
      engine::logError("%s: row %u is malformed; the table is refused", reader, place);
      // Rows already stored go as well, so a table is either complete or empty: with row 3
      // malformed, rows 0 to 2 are dropped. Links set by those rows go with them, which is why the
      // same callback serves here.
      emptyTables();
      return false;
    }
    ++place;
  }
  return true;
}

// Rows of one kind, each under its own key; the first row of a key stays.
template <class Row>
bool readKeyedRows(const char* reader, Json::Value* document, std::map<int, Row>& table,
                   int Row::*key) {
  // Passes the member that holds the key as a pointer, so one function serves row types whose id
  // fields have different names.
  return readDocument(
      reader, document, EmptyDocument::Refused, [&] { table.clear(); },
      [&](const Json::Value& json) {
        Row row;
        if (!row.set(json)) return false;
        int rowKey = row.*key;
        table.try_emplace(rowKey, std::move(row));
        return true;
      });
}

}  // namespace

DataSheet* DataSheet::pSingleton = nullptr;

DataSheet* DataSheet::getInstance() {
  if (!pSingleton) pSingleton = new DataSheet();
  return pSingleton;
}

DataSheet::DataSheet() { Clear(); }

// Empties the linked tables together, so no island, area or quest is left pointing into a table
// that is gone. Pointers that callers took from the tables before this call are dead after it.
void DataSheet::Clear() {
  m_monDataMap.clear();
  m_skillDataMap.clear();
  m_skillEffectDataMap.clear();
  m_collectionDataMap.clear();
  m_islandDataMap.clear();
  m_areaDataMap.clear();
  m_dungeonDataMap.clear();
  m_spDungeonDataMap.clear();
  m_eventDataMap.clear();
  m_questDataMap.clear();
  m_achievementDataMap.clear();
  m_achievementGroupDataMap.clear();
  m_partDataMap.clear();
  m_masteryDataMap.clear();
  m_arenaRewardDataMap.clear();
  m_towerDataMap.clear();
  m_runeDataMap.clear();
  m_runeOptDataMap.clear();
  m_rankDataMap.clear();
  m_priceStaminaMap.clear();
  m_priceBattlePtMap.clear();
  m_priceFriendAddMap.clear();
  m_priceInvenAddMap.clear();
  m_guildMatchRewardMap.clear();
  m_unlockIslandCrackRank = 0;
  m_unlockTownArenaRank = 0;
  m_unlockTownRaidRank = 0;
  m_unlockTownTowerRank = 0;
  m_badWordSet.clear();
}

// Works in two passes, because a monster may name an evolved form whose row comes later in the
// document.
bool DataSheet::DataLoadMonsterInfo(Json::Value* document) {
  bool read = readDocument(
      "DataLoadMonsterInfo", document, EmptyDocument::Refused, [&] { m_monDataMap.clear(); },
      [&](const Json::Value& json) {
        monData row;
        if (!row.set(json)) return false;
        // A row above the limit must still be well formed, or the whole table is refused, but it
        // is not stored. Id 5000 itself is still a monster.
        if (row.mon_id <= kLastMonsterId) m_monDataMap.try_emplace(row.mon_id, std::move(row));
        return true;
      });
  if (!read) return false;
  // In ascending id order, so the highest id among several that evolve into one
  // form is the one that form names.
  for (auto& [id, monster] : m_monDataMap) {
    // An evo_id without a monster of that id sets no link on either side. If 10 and 12 both evolve
    // into 20, both get 20 as their next form, while 20 first names 10 and then 12 as its previous
    // one.
    auto evolved = m_monDataMap.find(monster.evo_id);
    if (evolved == m_monDataMap.end()) continue;
    monster.evoNextData = &evolved->second;
    evolved->second.evoPrevData = &monster;
  }
  return true;
}

bool DataSheet::DataLoadSkillInfo(Json::Value* document) {
  return readKeyedRows("DataLoadSkillInfo", document, m_skillDataMap, &skillData::skill_id);
}

bool DataSheet::DataLoadSkillSkeletonInfo(Json::Value* document) {
  return readKeyedRows("DataLoadSkillSkeletonInfo", document, m_skillEffectDataMap,
                       &skillEffectData::effect_id);
}

bool DataSheet::DataLoadCollectionInfo(Json::Value* document) {
  return readKeyedRows("DataLoadCollectionInfo", document, m_collectionDataMap,
                       &collectionData::collection_id);
}

// The area lists live inside the island rows and vanish with them, so DataLoadMapArea has to run
// after this.
bool DataSheet::DataLoadMapIsland(Json::Value* document) {
  return readKeyedRows("DataLoadMapIsland", document, m_islandDataMap, &IslandData::island_no);
}

bool DataSheet::DataLoadMapArea(Json::Value* document) {
  auto emptyAreas = [&] {
    m_areaDataMap.clear();
    // The lists hold pointers into the area table, so they must be emptied whenever it is.
    for (auto& [number, island] : m_islandDataMap) island.areaList.clear();
  };
  return readDocument("DataLoadMapArea", document, EmptyDocument::Refused, emptyAreas,
                      [&](const Json::Value& json) {
                        AreaData row;
                        if (!row.set(json)) return false;
                        // Taken out before the row is moved into the table, as the island is
                        // looked up afterwards.
                        int islandNo = row.island_no;
                        auto stored = m_areaDataMap.try_emplace(row.area_no, std::move(row)).first;
                        auto island = m_islandDataMap.find(islandNo);
                        // An area of no known island stays in the area table and is merely missing
                        // from the lists, unlike a dungeon without an area, which is dropped.
                        if (island != m_islandDataMap.end())
                          island->second.areaList.push_back(&stored->second);
                        return true;
                      });
}

// Needs the areas in place: they supply the stem of the map names, and a dungeon whose area is not
// found is left out. With no areas loaded the call succeeds and stores nothing.
bool DataSheet::DataLoadMapDungeon(Json::Value* document) {
  auto emptyDungeons = [&] {
    m_dungeonDataMap.clear();
    // The areas keep pointers to the dungeon rows, which are about to be destroyed.
    for (auto& [number, area] : m_areaDataMap) area.dungeonMap.clear();
  };
  return readDocument("DataLoadMapDungeon", document, EmptyDocument::Refused, emptyDungeons,
                      [&](const Json::Value& json) {
                        DungeonData row;
                        if (!row.set(json)) return false;
                        auto area = m_areaDataMap.find(row.area_no);
                        if (area == m_areaDataMap.end())
                          return true;  // a dungeon of no known area is dropped
                        AreaData& owner = area->second;
                        // The number is the dungeon's place among those its area already holds,
                        // not its dungeon_no. With the stem "forest" and two dungeons stored, the
                        // next is "forest_meta_3", so the order of the rows in the document
                        // decides the names.
                        row.metaName = owner.area_file_name + "_meta_" +
                                       std::to_string(owner.dungeonMap.size() + 1);
                        int number = row.dungeon_no;
                        auto stored = m_dungeonDataMap.try_emplace(number, std::move(row)).first;
                        // Points at the row in the table, not at the local one, which ends with
                        // this call.
                        owner.dungeonMap.try_emplace(number, &stored->second);
                        return true;
                      });
}

bool DataSheet::DataLoadMapSpDungeon(Json::Value* document) {
  return readKeyedRows("DataLoadMapSpDungeon", document, m_spDungeonDataMap,
                       &SpDungeonData::dungeon_no);
}

// Groups single text lines into scripts by event id. An empty document is a valid answer here and
// leaves no scripts.
bool DataSheet::DataLoadEvent(Json::Value* document) {
  auto emptyEvents = [&] {
    m_eventDataMap.clear();
    // Quests point into the script table. Their links are cleared here but not set again, so
    // DataLoadQuest has to follow.
    for (auto& [id, quest] : m_questDataMap) {
      quest.startEventData = nullptr;
      quest.finishEventData = nullptr;
    }
  };
  return readDocument("DataLoadEvent", document, EmptyDocument::Accepted, emptyEvents,
                      [&](const Json::Value& json) {
                        EventDetailData line;
                        if (!line.set(json)) return false;
                        EventData& script = m_eventDataMap[line.event_id];
                        script.event_id = line.event_id;
                        script.lines.try_emplace(line.text_sequence, std::move(line));
                        return true;
                      });
}

bool DataSheet::DataLoadQuest(Json::Value* document) {
  // Null for an event id without a script, so a quest may lack either event. The scripts must be
  // loaded by now, as links are not looked up again later.
  auto scriptOf = [&](int eventId) -> const EventData* {
    auto script = m_eventDataMap.find(eventId);
    return script == m_eventDataMap.end() ? nullptr : &script->second;
  };
  return readDocument(
      "DataLoadQuest", document, EmptyDocument::Refused, [&] { m_questDataMap.clear(); },
      [&](const Json::Value& json) {
        QuestData row;
        if (!row.set(json)) return false;
        row.startEventData = scriptOf(row.start_event);
        row.finishEventData = scriptOf(row.finish_event);
        m_questDataMap.try_emplace(row.quest_id, std::move(row));
        return true;
      });
}

bool DataSheet::DataLoadAchievement(Json::Value* document) {
  auto emptyAchievements = [&] {
    m_achievementDataMap.clear();
    m_achievementGroupDataMap.clear();
  };
  bool read = readDocument("DataLoadAchievement", document, EmptyDocument::Refused,
                           emptyAchievements, [&](const Json::Value& json) {
                             AchievementData row;
                             if (!row.set(json)) return false;
                             m_achievementDataMap.try_emplace(row.achieve_id, row);
                             return true;
                           });
  if (!read) return false;
  // Groups are built from the finished table, not from the document, so a repeated achieve_id
  // enters its group once. The walk goes by ascending id, and insertInOrder puts equals behind
  // each other, so rows with the same sequence stand in id order.
  for (const auto& [id, achievement] : m_achievementDataMap) {
    AchievementGroupData& group = m_achievementGroupDataMap[achievement.achieve_group];
    group.achieve_group = achievement.achieve_group;
    group.insertInOrder(achievement);
  }
  return true;
}

bool DataSheet::DataLoadPart(Json::Value* document) {
  return readKeyedRows("DataLoadPart", document, m_partDataMap, &PartData::part_id);
}

bool DataSheet::DataLoadMastery(Json::Value* document) {
  return readKeyedRows("DataLoadMastery", document, m_masteryDataMap, &MasteryData::mastery_id);
}

bool DataSheet::DataLoadArenaReward(Json::Value* document) {
  return readKeyedRows("DataLoadArenaReward", document, m_arenaRewardDataMap,
                       &ArenaRewardData::rank_id);
}

bool DataSheet::DataLoadTower(Json::Value* document) {
  return readKeyedRows("DataLoadTower", document, m_towerDataMap, &TowerData::tower_layer);
}

bool DataSheet::DataLoadRune(Json::Value* document) {
  return readKeyedRows("DataLoadRune", document, m_runeDataMap, &RuneData::rune_id);
}

bool DataSheet::DataLoadRuneOpt(Json::Value* document) {
  return readKeyedRows("DataLoadRuneOpt", document, m_runeOptDataMap, &RuneOptData::rune_op_id);
}

bool DataSheet::DataLoadRank(Json::Value* document) {
  // Pairs each unlock name with the field that takes its rank: a row of rank 12 with
  // "unlock_town_arena" sets m_unlockTownArenaRank to 12. A field that no row names stays 0.
  const std::pair<const char*, int*> unlocks[] = {{"unlock_island_crack", &m_unlockIslandCrackRank},
                                                  {"unlock_town_arena", &m_unlockTownArenaRank},
                                                  {"unlock_town_raid", &m_unlockTownRaidRank},
                                                  {"unlock_town_tower", &m_unlockTownTowerRank}};
  auto emptyRanks = [&] {
    m_rankDataMap.clear();
    for (const auto& unlock : unlocks) *unlock.second = 0;
  };
  return readDocument("DataLoadRank", document, EmptyDocument::Refused, emptyRanks,
                      [&](const Json::Value& json) {
                        RankData row;
                        if (!row.set(json)) return false;
                        // Every row is compared, so a later row naming the same unlock wins.
                        for (const auto& unlock : unlocks) {
                          if (row.rank_unlock == unlock.first) *unlock.second = row.rank;
                        }
                        m_rankDataMap.try_emplace(row.rank, std::move(row));
                        return true;
                      });
}

// Spreads one document over four maps by the row's price code, each keyed by price level, so the
// same level can occur once under each code.
bool DataSheet::DataLoadPrice(Json::Value* document) {
  const std::pair<const char*, std::map<int, PriceData>*> priceMaps[] = {
      {"price_stamina", &m_priceStaminaMap},
      {"price_battle_pt", &m_priceBattlePtMap},
      {"price_friend_add", &m_priceFriendAddMap},
      {"price_inven_add", &m_priceInvenAddMap}};
  auto emptyPrices = [&] {
    for (const auto& priceMap : priceMaps) priceMap.second->clear();
  };
  return readDocument("DataLoadPrice", document, EmptyDocument::Refused, emptyPrices,
                      [&](const Json::Value& json) {
                        PriceData row;
                        std::string priceCode;
                        if (!row.set(json, priceCode)) return false;
                        for (const auto& priceMap : priceMaps) {
                          // A row with a code outside the list matches no map; it is passed over
                          // without refusing the table.
                          if (priceCode == priceMap.first)
                            priceMap.second->try_emplace(row.price_level, row);
                        }
                        return true;
                      });
}

bool DataSheet::DataLoadGuildMatchReward(Json::Value* document) {
  return readDocument(
      "DataLoadGuildMatchReward", document, EmptyDocument::Refused,
      [&] { m_guildMatchRewardMap.clear(); },
      [&](const Json::Value& json) {
        // Only rank_id is read and checked here. The stored value is made from the whole JSON row,
        // so its other fields are not checked at this point.
        TableRow fields(json);
        int rankId = fields.integer("rank_id");
        if (!fields.ok()) return false;
        m_guildMatchRewardMap.try_emplace(rankId, json);
        return true;
      });
}

bool DataSheet::DataLoadBadWord() {
  m_badWordSet.clear();
  std::string text;
  // A file that cannot be read is no failure: the set stays empty and loading goes on.
  if (!engine::FileUtils::getInstance()->readFile(kBadWordFile, text)) return true;
  // Empty pieces and a line's carriage return are not words: an empty word would
  // be found in every text and refuse every name.
  for (std::string& word : GameUtil::split(text, '\n')) {
    // Splitting at the newline leaves the carriage return of a Windows line end on the word, and
    // "abc\r" would not match "abc". A line holding nothing else becomes empty and is skipped
    // below.
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (!word.empty()) m_badWordSet.insert(std::move(word));
  }
  return true;
}

bool DataSheet::DataLoadLocal() { return true; }
