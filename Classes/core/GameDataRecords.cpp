// GameData's readers of the dungeon content and of the runes.
#include <json/value.h>

#include "core/GameData.h"
#include "core/ReplyRows.h"
#include "core/RuneListListener.h"
#include "core/TableRow.h"

namespace {

// Counts the rows received, not the records kept: two rows with one seq give 2 although the map
// holds one entry. Anything but an array counts as 0.
int arraySize(const Json::Value& rows) {
  return rows.isArray() ? static_cast<int>(rows.size()) : 0;
}

// Refills a map keyed by each row's "seq"; a later row of a seq replaces the earlier.
template <class Row>
int refillBySeq(std::map<int, Row>& table, const Json::Value& rows) {
  // A null reply leaves the old table in place, while an empty array empties it; both return 0.
  if (rows.isNull()) return 0;
  table.clear();
  forEachReplyRow(rows, [&table](int, const Json::Value& row) {
    Row entry;
    entry.set(row);
    table[entry.seq] = entry;
  });
  return arraySize(rows);
}

}  // namespace

int GameData::setDungeonMonsters(const Json::Value& rows) {
  if (rows.isNull()) return 0;
  // Cleared first, so a shorter list keeps no groups of the previous one. The key is the row's
  // index, not a seq.
  dungeonMonsters.clear();
  forEachReplyRow(rows,
                  [this](int index, const Json::Value& row) { dungeonMonsters[index].set(row); });
  return arraySize(rows);
}

int GameData::setDungeonTreasures(const Json::Value& rows) {
  return refillBySeq(dungeonTreasures, rows);
}
int GameData::setDungeonEvents(const Json::Value& rows) { return refillBySeq(dungeonEvents, rows); }
int GameData::setDungeonBags(const Json::Value& rows) { return refillBySeq(dungeonBags, rows); }

// The pointer leads into the map and holds until the next setDungeonMonsters() clears it.
const DungeonMonsterData* GameData::getDungeonMonsterWithIndex(int index) const {
  const auto group = dungeonMonsters.find(index);
  return group == dungeonMonsters.end() ? nullptr : &group->second;
}

int GameData::getDungeonBossIndex() const {
  // The map runs in ascending index order, so with several boss groups the lowest index wins.
  for (const auto& [index, group] : dungeonMonsters) {
    if (group.enemy_grade == DungeonMonsterData::kBossGrade) return index;
  }
  return -1;
}

int GameData::setUsrRune(const Json::Value& rows) {
  if (rows.isNull()) return 0;
  userRunes.clear();
  // Goes through the update path, so the listener hears of each rune of a full reload too.
  setUpdateRune(rows);
  return arraySize(rows);
}

void GameData::setUpdateRune(const Json::Value& rows) {
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    UserRune rune;
    rune.set(row);
    // The listener gets the address of the map's own entry, not of the local rune. Later inserts
    // don't move it, and an update of the same seq overwrites it in place.
    UserRune& stored = userRunes[rune.seq] = rune;
    if (runeListListener) runeListListener->addRune(&stored);
  });
}
