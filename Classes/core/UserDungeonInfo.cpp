/*
 * Rebuilds the map of dungeon progress from the rows of a reply.
 */
#include "core/UserDungeonInfo.h"

#include "core/ReplyRows.h"
#include "core/TableRow.h"

void UserDungeonInfo::set(const Json::Value& rows) {
  if (rows.isNull()) return;
  dungeons.clear();
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    // ok() is not asked, so a row with an unreadable member is still stored, with 0 in its place.
    TableRow fields(row);
    UserDungeonData dungeon;
    dungeon.island_no = fields.integer("island_no");
    dungeon.area_no = fields.integer("area_no");
    dungeon.dungeon_no = fields.integer("dungeon_no");
    dungeon.tryCount = fields.integer("try");
    dungeon.clear_yn = fields.flag("clear_yn");
    dungeons.emplace(dungeon.dungeon_no, dungeon);
  });
}
