// Whether dungeons, areas and islands are open, new, cleared or pointed at by a
// quest, and how far a collection is: read from the world tables and the player's
// records, never changed.
#include <functional>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"

namespace {

constexpr int kSpecialIsland = 7;
constexpr int kAcceptedQuest = 1;

GameData* game() { return GameData::sharedDirector(); }
DataSheet* tables() { return DataSheet::getInstance(); }

const UserDungeonData* progressOf(int dungeonNo) {
  const auto& dungeons = game()->userDungeonInfo.dungeons;
  const auto found = dungeons.find(dungeonNo);
  return found == dungeons.end() ? nullptr : &found->second;
}

const DungeonData* tableDungeon(int dungeonNo) {
  return findTableRow(tables()->m_dungeonDataMap, dungeonNo);
}

const AreaData* tableArea(int areaNo) { return findTableRow(tables()->m_areaDataMap, areaNo); }

bool isListedSpecialDungeon(int dungeonNo) {
  for (const auto& [area, dungeon] : game()->specialDungeonInfo.dungeons) {
    if (dungeon.dungeon_no == dungeonNo) return true;
  }
  return false;
}

// The dungeons of an area: those the table area indexes, or the listed special
// dungeons of a special area.
std::vector<int> dungeonsOfArea(int areaNo) {
  std::vector<int> numbers;
  if (const AreaData* area = tableArea(areaNo)) {
    for (const auto& [number, dungeon] : area->dungeonMap) numbers.push_back(number);
    return numbers;
  }
  const auto range = game()->specialDungeonInfo.dungeons.equal_range(areaNo);
  for (auto it = range.first; it != range.second; ++it) numbers.push_back(it->second.dungeon_no);
  return numbers;
}

bool anyDungeonOfArea(int areaNo, const std::function<bool(int)>& test) {
  for (int dungeon : dungeonsOfArea(areaNo)) {
    if (test(dungeon)) return true;
  }
  return false;
}

// The areas an island's marks are judged over: one per listed special dungeon for
// the island of special areas, the island table's areas otherwise.
bool anyAreaOfIsland(int islandNo, bool (*test)(int)) {
  if (islandNo == 0) return false;
  if (islandNo == kSpecialIsland) {
    for (const auto& [area, dungeon] : game()->specialDungeonInfo.dungeons) {
      if (test(dungeon.area_no)) return true;
    }
    return false;
  }
  const IslandData* island = findTableRow(tables()->m_islandDataMap, islandNo);
  if (!island) return false;
  for (const AreaData* area : island->areaList) {
    if (area && test(area->area_no)) return true;
  }
  return false;
}

// Whether `test` holds for the quest table row of some accepted quest of the player;
// a quest missing from the table is skipped.
bool anyAcceptedQuest(const std::function<bool(const QuestData&)>& test) {
  for (const auto& [id, quest] : game()->questInfo.questList) {
    if (quest.progress != kAcceptedQuest) continue;
    const QuestData* row = findTableRow(tables()->m_questDataMap, quest.quest_id);
    if (row && test(*row)) return true;
  }
  return false;
}

// The area a quest leads to; 0 for none.
int targetAreaOf(const QuestData& quest) {
  if (quest.quest_link_area >= 1) return quest.quest_link_area;
  if (quest.quest_link_dungeon > 0) {
    const DungeonData* dungeon = tableDungeon(quest.quest_link_dungeon);
    return dungeon ? dungeon->area_no : 0;
  }
  return 0;
}

}  // namespace

bool GameUtil::checkClearDungeon(int dungeonNo) {
  const UserDungeonData* progress = progressOf(dungeonNo);
  return progress && progress->clear_yn;
}

bool GameUtil::checkOpenDungeon(int dungeonNo) {
  if (tableDungeon(dungeonNo)) return progressOf(dungeonNo) != nullptr;
  return isListedSpecialDungeon(dungeonNo);
}

bool GameUtil::checkNewDungeon(int dungeonNo) {
  const UserDungeonData* progress = progressOf(dungeonNo);
  if (tableDungeon(dungeonNo)) return progress && progress->tryCount <= 0;
  return isListedSpecialDungeon(dungeonNo) && !progress;
}

bool GameUtil::checkQuestDungeon(int dungeonNo) {
  const DungeonData* dungeon = tableDungeon(dungeonNo);
  return anyAcceptedQuest([dungeonNo, dungeon](const QuestData& quest) {
    if (quest.quest_link_area < 1) {
      return quest.quest_link_dungeon > 0 && quest.quest_link_dungeon == dungeonNo;
    }
    return dungeon && quest.quest_link_area == dungeon->area_no;
  });
}

bool GameUtil::checkOpenArea(int areaNo) {
  if (tableArea(areaNo)) {
    return anyDungeonOfArea(areaNo, [](int dungeon) { return progressOf(dungeon) != nullptr; });
  }
  return !dungeonsOfArea(areaNo).empty();
}

bool GameUtil::checkClearArea(int areaNo) {
  const std::vector<int> dungeons = dungeonsOfArea(areaNo);
  if (dungeons.empty()) return false;
  for (int dungeon : dungeons) {
    if (!checkClearDungeon(dungeon)) return false;
  }
  return true;
}

bool GameUtil::checkNewArea(int areaNo) {
  return checkOpenArea(areaNo) && anyDungeonOfArea(areaNo, checkNewDungeon);
}

bool GameUtil::checkQuestArea(int areaNo) {
  return anyAcceptedQuest(
      [areaNo](const QuestData& quest) { return targetAreaOf(quest) == areaNo; });
}

bool GameUtil::checkOpenIsland(int islandNo) { return anyAreaOfIsland(islandNo, checkOpenArea); }

bool GameUtil::checkNewIsland(int islandNo) { return anyAreaOfIsland(islandNo, checkNewArea); }

bool GameUtil::checkQuestIsland(int islandNo) { return anyAreaOfIsland(islandNo, checkQuestArea); }

int GameUtil::getCollectState(int collectionId) {
  const collectionData* collection = findTableRow(tables()->m_collectionDataMap, collectionId);
  if (!collection) return 0;
  const auto& counts = game()->collecteMonInfo.counts;
  for (int member : collection->mon) {
    if (member == 0) continue;
    const auto count = counts.find(member);
    if (count == counts.end() || count->second <= 0) return 0;
  }
  return game()->clearCollectionInfo.collectionIds.count(collectionId) ? 2 : 1;
}
