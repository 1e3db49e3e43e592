/*
 * Judges a dungeon clear by gathering the numbers handed out in the entry reply into sets and
 * testing the posted body against them. The tests run in a fixed order and the first complaint is
 * returned, so a body with several mistakes reports just one. An empty string means success at
 * each level.
 */
#include "DungeonClearCheck.h"

#include <set>

#include "BattleBodyCheck.h"

namespace {

constexpr int kBossGrade = 2;
// A boss is beaten in one turn at the least.
constexpr int kLeastTurns = 1;

// Rows that are not objects, or have no int under the key, are skipped, so a malformed row adds no
// known number.
std::set<int> numbersOf(const Json::Value& rows, const char* key) {
  std::set<int> numbers;
  if (!rows.isArray()) return numbers;
  for (const Json::Value& row : rows) {
    if (row.isObject() && row[key].isInt()) numbers.insert(row[key].asInt());
  }
  return numbers;
}

// [null], or only seqs the server handed out.
std::string checkFound(const Json::Value& list, const char* name, const std::set<int>& known) {
  if (!list.isArray() || list.empty()) return std::string("\"") + name + "\" is not a list";
  // An empty list was refused above, so a player who found nothing has to send [null].
  if (list.size() == 1 && list[0].isNull()) return {};
  for (const Json::Value& seq : list) {
    if (!seq.isInt() || !known.count(seq.asInt()))
      return std::string("\"") + name + "\" holds an unknown seq";
  }
  return {};
}

std::string checkEnemySets(const Json::Value& sets, const Json::Value& groups) {
  if (!sets.isArray() || sets.empty()) return "\"enemy_set\" is not a list of the groups met";
  std::set<int> known;
  std::set<int> bosses;
  if (groups.isArray()) {
    for (const Json::Value& group : groups) {
      // Groups without a usable number are left out of both sets, so a body naming them is
      // refused.
      if (!group.isObject() || !group["enemy_set"].isInt()) continue;
      known.insert(group["enemy_set"].asInt());
      if (group["enemy_grade"].isInt() && group["enemy_grade"].asInt() == kBossGrade) {
        bosses.insert(group["enemy_set"].asInt());
      }
    }
  }
  for (const Json::Value& set : sets) {
    if (!set.isInt() || !known.count(set.asInt()))
      return "\"enemy_set\" holds a group never handed out";
  }
  // The order matters for the last entry: with groups 11 and 12 and boss 13 handed out, [11, 13]
  // passes and [13, 11] fails. The loop above has already shown that each entry is an int.
  if (!bosses.count(sets[sets.size() - 1].asInt())) return "the last group met is not the boss";
  return {};
}

std::string checkPartyHashes(const Json::Value& hashes, const Json::Value& entryReply) {
  std::set<int> seqs = numbersOf(entryReply["PARTY_DATA"], "seq");
  const Json::Value& friends = entryReply["FRIEND_DATA"];
  // The friend counts as a member: four party rows and one friend row call for five hashes.
  const std::size_t members =
      entryReply["PARTY_DATA"].size() + (friends.isArray() ? friends.size() : 0);
  if (friends.isArray() && !friends.empty())
    seqs.insert(0);  // the helping friend has no seq of the player
  if (!hashes.isArray() || hashes.size() != members)
    return "\"party_hash\" does not cover the party";
  for (const Json::Value& entry : hashes) {
    if (!entry.isObject() || !entry["seq"].isInt() || !seqs.count(entry["seq"].asInt())) {
      return "\"party_hash\" names a monster not in the party";
    }
    if (!BattleBodyCheck::isHash(entry["hash_val"])) return "\"party_hash\" holds a malformed hash";
  }
  return {};
}

}  // namespace

std::string DungeonClearCheck::check(const Json::Value& body, const Json::Value& entryReply) {
  // Reading a member of a value that is neither an object nor null is an error in JsonCpp, so both
  // types are settled before the first lookup.
  if (!body.isObject()) return "the body is not an object";
  if (!entryReply.isObject()) return "no dungeon was entered";
  std::string wrong = checkEnemySets(body["enemy_set"], entryReply["DUNGEON_DATA"]);
  if (wrong.empty())
    wrong = checkFound(body["treasure"], "treasure", numbersOf(entryReply["TREASURE"], "seq"));
  if (wrong.empty())
    wrong = checkFound(body["event"], "event", numbersOf(entryReply["EVENT"], "seq"));
  // The member must be present and null; leaving it out is refused as well.
  if (wrong.empty() && (!body.isMember("part") || !body["part"].isNull()))
    wrong = "\"part\" is not null";
  if (wrong.empty()) wrong = BattleBodyCheck::checkCounters(body, kLeastTurns);
  if (wrong.empty()) wrong = checkPartyHashes(body["party_hash"], entryReply);
  // Presence alone is refused, even with a null value.
  if (wrong.empty() && body.isMember("enemy_hash")) wrong = "a dungeon's enemies carry no hashes";
  if (wrong.empty()) wrong = BattleBodyCheck::checkSkillHashes(body["skill_hash"]);
  return wrong;
}
