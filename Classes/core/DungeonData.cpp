/*
 * Turns dungeon table rows into records. Both record types pass their TableRow on to one drop
 * reader, which unpacks JSON texts nested inside the row, and ask ok() only after the last field
 * has been read.
 */
#include "core/DungeonData.h"

#include <algorithm>
#include <iterator>

#include "core/JsonParser.h"
#include "core/TableRow.h"
#include "core/TextManager.h"

namespace {

void readDropList(TableRow& fields, const char* key, const char* idsMember,
                  int (&entries)[kDropListSize]) {
  // Zeroed first, so each early return below leaves an empty list instead of the ids of an earlier
  // read.
  std::fill(std::begin(entries), std::end(entries), 0);
  std::string text = fields.text(key);
  if (text.empty() || text == "0") return;
  Json::Value list;
  if (!JsonParser::parse(text.data(), text.size(), list) || !list.isObject()) return;
  const Json::Value& ids = list[idsMember];
  if (!ids.isArray()) return;
  Json::ArrayIndex count = std::min<Json::ArrayIndex>(ids.size(), kDropListSize);
  // A list of 101 and 102 gives those two ids and eight zeros; an element that is not an int
  // becomes 0 but keeps its place.
  for (Json::ArrayIndex i = 0; i < count; ++i) entries[i] = ids[i].isInt() ? ids[i].asInt() : 0;
}

}  // namespace

void DungeonDrops::read(TableRow& fields) {
  readDropList(fields, "drop_mon_info", "mon_id", dropMon);
  readDropList(fields, "drop_part_info", "part_id", dropPart);
  readDropList(fields, "drop_rune_info", "rune_id", dropRune);
}

bool DungeonData::set(const Json::Value& row) {
  TableRow fields(row);
  dungeon_no = fields.integer("dungeon_no");
  dungeon_nm = fields.integer("dungeon_nm");
  // Not a column of the row, so it is emptied by hand; a leftover text would override dungeon_nm
  // in getName.
  nameText.clear();
  island_no = fields.integer("island_no");
  area_no = fields.integer("area_no");
  entrance_stamina = fields.integer("entrance_stamina");
  boss_info = fields.integer("boss_info");
  metaName.clear();
  clear_event = fields.integer("clear_event");
  mon_rate = fields.integer("mon_rate");
  read(fields);
  return fields.ok();
}

std::string DungeonData::getName() const {
  if (!nameText.empty()) return nameText;
  return TextManager::sharedDirector()->getText(TextKind_Text, dungeon_nm);
}

bool SpDungeonData::set(const Json::Value& row) {
  TableRow fields(row);
  dungeon_no = fields.integer("dungeon_no");
  read(fields);
  return fields.ok();
}
