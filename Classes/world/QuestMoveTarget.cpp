/*
 * Turns the chosen quest's links into an area number or an island number. Both methods look the
 * quest up again on each call and keep nothing, so they follow a change of target at once.
 */
#include "world/QuestMoveTarget.h"

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TableLookup.h"

namespace {

constexpr int kLastIsland = 7;

const QuestData* targetQuest() {
  return findTableRow(DataSheet::getInstance()->m_questDataMap,
                      GameData::sharedDirector()->questMoveTarget);
}

}  // namespace

int QuestMoveTarget::area() {
  const QuestData* quest = targetQuest();
  if (!quest) return 0;
  const DataSheet& tables = *DataSheet::getInstance();
  // The area link wins when both links are valid; the dungeon is asked only when the area table
  // lacks the linked area.
  if (findTableRow(tables.m_areaDataMap, quest->quest_link_area)) return quest->quest_link_area;
  if (const DungeonData* dungeon = findTableRow(tables.m_dungeonDataMap, quest->quest_link_dungeon))
    return dungeon->area_no;
  return 0;
}

int QuestMoveTarget::island() {
  const QuestData* quest = targetQuest();
  if (!quest) return 0;
  const DataSheet& tables = *DataSheet::getInstance();
  int island = 0;
  if (const AreaData* area = findTableRow(tables.m_areaDataMap, quest->quest_link_area)) {
    island = area->island_no;
  } else if (const DungeonData* dungeon =
                 findTableRow(tables.m_dungeonDataMap, quest->quest_link_dungeon)) {
    island = dungeon->island_no;
  }
  // Island numbers from the tables are limited here: 7 stays 7, while 8 or a negative number
  // becomes 0.
  return island >= 1 && island <= kLastIsland ? island : 0;
}
