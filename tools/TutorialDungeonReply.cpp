/*
 * Remembers the dungeon last entered and turns its clear into an updated dungeon list, with a drop
 * on the first clear. "/dungeonEnt" sets entered_, "/dungeonClear" reads it and a login resets it.
 * The list is read through the player callback and written to the reply alone, so progress carries
 * on when the caller's player data takes in those rows.
 */
#include "TutorialDungeonReply.h"

#include <map>
#include <string>

#include "JsonFields.h"
#include "KeptMonsters.h"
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

// The monster and parts a first clear drops, as "INSERT_MONSTER" and "UPDATE_PART" rows.
void addDrop(Json::Value& reply, KeptMonsters& monsters,
             const std::function<Json::Value(const std::string&)>& player) {
  // The first monster held is the model for the fields newMonster does not set; without one it
  // starts from an empty record.
  const Json::Value held = JsonFields::arrayOr(player("USR_MON"));
  reply["INSERT_MONSTER"] = Json::Value(Json::arrayValue);
  reply["INSERT_MONSTER"].append(TutorialReply::newMonster(held.empty() ? Json::Value() : held[0],
                                                           monsters.takeSeq(),
                                                           TutorialDungeonReply::kDropMonster));
  std::map<int, int> parts = JsonFields::countsById(player("USR_PART"), "part_id", "part_cnt");
  reply["UPDATE_PART"] = Json::Value(Json::arrayValue);
  for (int part : TutorialDungeonReply::kDropPartIds) {
    Json::Value row(Json::objectValue);
    row["part_id"] = part;
    // The row carries the new total, not the gain: 3 held become 8, and a part not held starts
    // from the map's default 0 and becomes 5.
    row["part_cnt"] = parts[part] + TutorialDungeonReply::kDropParts;
    reply["UPDATE_PART"].append(row);
  }
}

}  // namespace

Json::Value TutorialDungeonReply::firstDungeons() {
  Json::Value rows(Json::arrayValue);
  rows.append(dungeonRow(kFirstIsland, kFirstArea, kFirstDungeon, 0, false));
  return rows;
}

Json::Value TutorialDungeonReply::answer(
    const std::string& path, const Json::Value& body, const Json::Value& reply,
    KeptMonsters& monsters, const std::function<Json::Value(const std::string&)>& player) {
  // Returns before entered_ is touched, so a failed entry does not replace the dungeon entered
  // before.
  if (!ReplyState::succeeded(reply)) return reply;
  // Held across the calls to player and monsters, so neither may call back into answer().
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    entered_ = 0;
    return reply;
  }
  if (JsonFields::intOf(player("USR"), "account") < TutorialReply::kFirstAccount) return reply;
  if (path == "/dungeonEnt") {
    entered_ = JsonFields::intOf(body, "dungeon_no");
    return reply;
  }
  if (path != "/dungeonClear") return reply;
  // The sample's monster and part rows are the sample player's, never this player's.
  Json::Value answered = reply;
  answered.removeMember("UPDATE_MONSTER");
  answered.removeMember("UPDATE_PART");
  if (entered_ <= 0) return answered;
  Json::Value rows(Json::arrayValue);
  Json::Value cleared;
  bool firstClear = false;
  bool nextKnown = false;
  for (const Json::Value& row : JsonFields::arrayOr(player("USR_DUNGEON"))) {
    const int dungeon = JsonFields::intOf(row, "dungeon_no");
    // Remembers that the next dungeon is listed already, so repeating an older one does not add
    // its row twice.
    if (dungeon == entered_ + 1) nextKnown = true;
    if (dungeon != entered_) {
      rows.append(row);
      continue;
    }
    cleared = row;
    // A "clear_yn" that is missing or not a boolean counts as not cleared, so the drop is still
    // given.
    firstClear = !(row["clear_yn"].isBool() && row["clear_yn"].asBool());
    cleared["try"] = JsonFields::intOf(row, "try") + 1;
    cleared["clear_yn"] = true;
    rows.append(cleared);
  }
  // The player has no row for the entered dungeon, so nothing is marked, opened or dropped.
  if (cleared.isNull()) return answered;
  if (!nextKnown) {
    // Clearing 1001 when 1002 is not listed adds 1002 on the same island and area, with no tries.
    rows.append(dungeonRow(JsonFields::intOf(cleared, "island_no"),
                           JsonFields::intOf(cleared, "area_no"), entered_ + 1, 0, false));
  }
  answered["USR_DUNGEON"] = rows;
  if (firstClear) addDrop(answered, monsters, player);
  return answered;
}
