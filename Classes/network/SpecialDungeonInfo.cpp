/*
 * Rebuilds the three tables of special areas from reply lists; each setter clears only its own
 * table, so the lists can arrive separately and in whatever order.
 */
#include "network/SpecialDungeonInfo.h"

#include "core/ReplyObject.h"
#include "core/ReplyRows.h"

void SpecialDungeonInfo::setArea(const Json::Value& rows) {
  areas.clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    const SpecialArea area = readRecord<SpecialArea>(row);
    areas.emplace(area.area_no, area);
  });
}

void SpecialDungeonInfo::setCollabo(const Json::Value& rows) {
  collabos.clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    const CollaboInfo collabo = readRecord<CollaboInfo>(row);
    collabos.emplace(collabo.area_no, collabo);
  });
}

void SpecialDungeonInfo::setDungeon(const Json::Value& rows) {
  dungeons.clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    const SpecialDungeon dungeon = readRecord<SpecialDungeon>(row);
    // Rows for areas 3, 5 and 3 leave two dungeons under 3, in row order.
    dungeons.emplace(dungeon.area_no, dungeon);
  });
}
