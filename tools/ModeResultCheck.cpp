/*
 * Checks a battle result against a table that says, for each path, which members must be there and
 * which must not. check() looks at the object and its flags first, then at the members of single
 * modes, and last at the counters and hashes, partly through BattleBodyCheck. It returns the first
 * fault as text and keeps nothing between calls.
 */
#include "ModeResultCheck.h"

#include <map>

#include "BattleBodyCheck.h"

namespace {

// The player may leave before anyone has had a turn.
constexpr int kLeastTurns = 0;

// A false flag does not mean optional: check() refuses a body that carries the member anyway.
struct Kind {
  bool clearFlag;      // "clear_yn" 0 or 1
  bool enemyHashes;    // "enemy_hash" present
  int enemyHashCount;  // exact count, or 0 for any non-empty list
};

// Both covers() and check() read this table, so a mode added here is known to both at once.
// Members peculiar to one mode are tested by path in check().
const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> table = {
      {"/arenaBattleResult", {true, true, 0}}, {"/arenaRevengeResult", {true, true, 0}},
      {"/guildMatchResult", {true, true, 0}},  {"/deckBattleClear", {true, false, 0}},
      {"/towerClear", {true, true, 1}},        {"/raidResult", {false, true, 1}},
  };
  return table;
}

// Anything but a non-empty array is reported as missing. With an exact count of 1, as for the
// tower, a list of two hashes gets the message about the wrong number, and a count of 0 accepts
// any length from one up.
std::string checkStatHashes(const Json::Value& hashes, const char* name, int exactCount) {
  if (!hashes.isArray() || hashes.empty()) return std::string("\"") + name + "\" is missing";
  if (exactCount > 0 && hashes.size() != static_cast<Json::ArrayIndex>(exactCount)) {
    return std::string("\"") + name + "\" holds the wrong number of hashes";
  }
  for (const Json::Value& entry : hashes) {
    // The object test must come first, since JsonCpp does not allow a lookup by name in a number
    // or string.
    if (!entry.isObject() || !BattleBodyCheck::isHash(entry["hash_val"])) {
      return std::string("\"") + name + "\" holds a malformed hash";
    }
  }
  return {};
}

}  // namespace

bool ModeResultCheck::covers(const std::string& path) { return kinds().count(path) > 0; }

std::string ModeResultCheck::check(const std::string& path, const Json::Value& body) {
  const auto found = kinds().find(path);
  // A path outside the table gives the same empty text as a good body; covers() tells the two
  // apart.
  if (found == kinds().end()) return {};
  const Kind& kind = found->second;
  if (!body.isObject()) return "the body is not an object";
  if (kind.clearFlag) {
    const Json::Value& clear = body["clear_yn"];
    // isInt() guards asInt(), which throws on values it cannot convert. It also turns away true
    // and false, which JsonCpp does not count as integers.
    if (!clear.isInt() || (clear.asInt() != 0 && clear.asInt() != 1))
      return "\"clear_yn\" is not 0 or 1";
  } else if (body.isMember("clear_yn")) {
    return "a raid result carries no \"clear_yn\"";
  }
  if (path == "/towerClear" && (!body["tower_no"].isInt() || body["tower_no"].asInt() < 1)) {
    return "\"tower_no\" names no floor";
  }
  if (path == "/raidResult") {
    if (!body["owner"].isInt() || !body["seq"].isInt()) return "the raid is not named";
    if (!body["damage"].isInt() || body["damage"].asInt() < 0) return "\"damage\" is not a damage";
  }
  if (path == "/guildMatchResult" && (!body["mon_cnt"].isInt() || body["mon_cnt"].asInt() < 0)) {
    return "\"mon_cnt\" is missing";
  }
  // Each later check runs only while the text is still empty, so a later fault cannot replace an
  // earlier one.
  std::string wrong = BattleBodyCheck::checkCounters(body, kLeastTurns);
  if (wrong.empty()) wrong = checkStatHashes(body["party_hash"], "party_hash", 0);
  if (wrong.empty()) {
    if (kind.enemyHashes) {
      wrong = checkStatHashes(body["enemy_hash"], "enemy_hash", kind.enemyHashCount);
    } else if (body.isMember("enemy_hash")) {
      wrong = "this mode's enemies carry no hashes";
    }
  }
  if (wrong.empty()) wrong = BattleBodyCheck::checkSkillHashes(body["skill_hash"]);
  return wrong;
}
