/*
 * Validates the parts common to battle-result bodies; the text checks return the first problem
 * found, or an empty string when the part passes.
 */
#include "BattleBodyCheck.h"

namespace {

constexpr std::size_t kHashLength = 40;

}  // namespace

bool BattleBodyCheck::isHash(const Json::Value& value) {
  if (!value.isString()) return false;
  const std::string text = value.asString();
  if (text.size() != kHashLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string BattleBodyCheck::checkCounters(const Json::Value& body, int leastTurns) {
  const Json::Value& own = body["skill_cnt"];
  const Json::Value& all = body["skill_tot_cnt"];
  if (!own.isInt() || !all.isInt()) return "the turn counters are missing";
  // With leastTurns 1, 3 own turns of 5 pass, and so do 0 of 5, but 6 of 5 fail.
  if (own.asInt() < 0 || all.asInt() < leastTurns || own.asInt() > all.asInt())
    return "the turn counters do not add up";
  return {};
}

std::string BattleBodyCheck::checkSkillHashes(const Json::Value& hashes) {
  if (!hashes.isArray() || hashes.empty()) return "\"skill_hash\" is missing";
  // Starting from 0 makes the first id have to be positive, and the strict comparison refuses
  // duplicates: 3, 5 passes while 3, 3 does not.
  int last = 0;
  for (const Json::Value& entry : hashes) {
    if (!entry.isObject() || !entry["id"].isInt() || entry["id"].asInt() <= last) {
      return "\"skill_hash\" ids are not ascending skill ids";
    }
    last = entry["id"].asInt();
    if (!BattleBodyCheck::isHash(entry["hash_val"])) return "\"skill_hash\" holds a malformed hash";
  }
  return {};
}
