#pragma once
// The checks every battle-result body shares: a stat hash's form, the turn
// counters and the skill hashes.
#include <json/value.h>

#include <string>

class BattleBodyCheck {
 public:
  // 40 lower-case hex digits.
  static bool isHash(const Json::Value& value);
  // "skill_cnt" and "skill_tot_cnt": the party's turns among all, at least
  // `leastTurns` in all.
  static std::string checkCounters(const Json::Value& body, int leastTurns);
  // One hash per skill on the field, in ascending id order.
  static std::string checkSkillHashes(const Json::Value& hashes);
};
