/*
 * Works out what the dungeon walk meets on the tile it has reached. The rule is read from the
 * shared game data, then the tile's objects are tried in list order until one gives an action. The
 * caller must keep nextGroupIndex between calls, as it alone records which monster groups are used
 * up.
 */
#include "world/DungeonTileCheck.h"

#include "core/DataSheet.h"
#include "core/GameData.h"

EncounterRule EncounterRule::ofSelectedDungeon() {
  const GameData* data = GameData::sharedDirector();
  EncounterRule rule;
  const auto& dungeons = DataSheet::getInstance()->m_dungeonDataMap;
  const auto row = dungeons.find(data->dungeonNo);
  if (row != dungeons.end()) rule.rate = static_cast<float>(row->second.mon_rate);
  rule.groupCount = static_cast<int>(data->dungeonMonsters.size());
  rule.bossIndex = data->getDungeonBossIndex();
  return rule;
}

TileCheck checkTile(const std::vector<ObjectInfo>& objects, const engine::Vec2& tile, bool autoWalk,
                    const EncounterRule& rule, int& nextGroupIndex, const DungeonRandom& random) {
  TileCheck check;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ObjectInfo& object = objects[i];
    if (object.tile != tile) continue;
    const bool isBox = object.type == ObjectType_Box;
    if (autoWalk && isBox && object.type2 == BoxContent_Bag) continue;
    if (object.type2 != 0) check.clearJunctions = true;
    check.object = i;
    switch (object.type) {
      case ObjectType_Road:
        // With 3 groups and the boss at row 1, the index runs 0, then 1 is skipped for 2, then 3
        // ends the encounters.
        if (nextGroupIndex == rule.bossIndex) ++nextGroupIndex;
        // A rate of 25 hits on draws 0 to 24. A miss goes on to the tile's next object.
        if (nextGroupIndex < rule.groupCount && static_cast<float>(random() % 100) < rule.rate) {
          check.action = TileCheck::Encounter;
          check.group = nextGroupIndex++;
          return check;
        }
        break;
      case ObjectType_End:
        check.action = TileCheck::Boss;
        check.group = rule.bossIndex;
        return check;
      case ObjectType_Box:
        check.action = TileCheck::Box;
        return check;
      case ObjectType_Heal:
      case ObjectType_Revival:
        if (object.type2 == kPointUsed) break;
        check.action = object.type == ObjectType_Heal ? TileCheck::Heal : TileCheck::Revival;
        return check;
      default:
        break;
    }
  }
  // Passed-over objects left their position here; clearJunctions keeps what the scan found.
  check.object = 0;
  return check;
}
