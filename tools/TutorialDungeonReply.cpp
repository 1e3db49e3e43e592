#include "TutorialDungeonReply.h"

#include <string>

#include "JsonFields.h"
#include "ReplyState.h"
#include "TutorialReply.h"

namespace {

Json::Value dungeonRow(int island, int area, int dungeon, int tries, bool cleared) {
  Json::Value row(Json::objectValue);
  row["island_no"] = island;
  row["area_no"] = area;
  row["dungeon_no"] = dungeon;
  row["try"] = tries;
  row["clear_yn"] = cleared;
  return row;
}

}  // namespace

Json::Value TutorialDungeonReply::firstDungeons() {
  Json::Value rows(Json::arrayValue);
  rows.append(dungeonRow(kFirstIsland, kFirstArea, kFirstDungeon, 0, false));
  return rows;
}

Json::Value TutorialDungeonReply::answer(const std::string& path, const Json::Value& body,
                                         const Json::Value& reply, const Json::Value& playerUser,
                                         const Json::Value& playerDungeons) {
  if (!ReplyState::succeeded(reply) ||
      JsonFields::intOf(playerUser, "account") < TutorialReply::kFirstAccount) {
    return reply;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/dungeonEnt") {
    entered_ = JsonFields::intOf(body, "dungeon_no");
    return reply;
  }
  if (path != "/dungeonClear" || entered_ <= 0) return reply;
  Json::Value rows(Json::arrayValue);
  Json::Value cleared;
  bool nextKnown = false;
  for (const Json::Value& row : JsonFields::arrayOr(playerDungeons)) {
    const int dungeon = JsonFields::intOf(row, "dungeon_no");
    if (dungeon == entered_ + 1) nextKnown = true;
    if (dungeon != entered_) {
      rows.append(row);
      continue;
    }
    cleared = row;
    cleared["try"] = JsonFields::intOf(row, "try") + 1;
    cleared["clear_yn"] = true;
    rows.append(cleared);
  }
  if (cleared.isNull()) return reply;
  if (!nextKnown) {
    rows.append(dungeonRow(JsonFields::intOf(cleared, "island_no"),
                           JsonFields::intOf(cleared, "area_no"), entered_ + 1, 0, false));
  }
  Json::Value answered = reply;
  answered["USR_DUNGEON"] = rows;
  return answered;
}
