/*
 * Turns the sample reply into the result of one enchant, from the kept monster's record, the rules
 * for its id and the player's gold and parts. The tests for monster, level, gold and parts all
 * come before the result is filled in, so a refusal carries no partial change. The new level, gold
 * and part counts are written to the reply alone.
 */
#include "EnchantReply.h"

#include <algorithm>
#include <map>
#include <vector>

#include "JsonFields.h"
#include "KeptMonsters.h"

namespace {

using JsonFields::intOf;

const char* const kRules = "ENCHANT_RULES";

Json::Value refused(const char* message) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = EnchantReply::kRefusedState;
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

}  // namespace

Json::Value EnchantReply::answer(const std::string& path, const Json::Value& body,
                                 const Json::Value& sample, KeptMonsters& monsters,
                                 const PlayerLookup& player) {
  if (path != "/monsterEnhance") return sample;
  Json::Value reply = sample;
  // The rules leave only the copy, ahead of each return that uses it; they are still read from the
  // sample below.
  if (reply.isObject()) reply.removeMember(kRules);
  if (!sample.isObject() || intOf(sample["RESULT"], "state") != 0) return reply;
  // A body without a monster (the sample replies' own check) gets the sample.
  if (!body.isObject() || !body.isMember("mon_seq")) return reply;
  const int seq = intOf(body, "mon_seq");
  Json::Value record = seq > 0 ? monsters.record(seq) : Json::Value();
  if (record.isNull()) return refused("no such monster");

  const Json::Value rules = sample[kRules][std::to_string(intOf(record, "mon_id"))];
  const int level = intOf(record, "enhance_lv") + 1;
  if (rules.isObject() && level > intOf(rules, "max_mon_lv")) return refused("highest level");
  Json::Value user = player("USR");
  // The price grows with the level reached: at 1000 per level, going from 4 to 5 costs 5000.
  const int price = intOf(player("DATA_INFO"), "enhance_mon_price") * level;
  if (intOf(user, "gold") < price) return refused("not enough gold");

  std::map<int, int> parts = JsonFields::countsById(player("USR_PART"), "part_id", "part_cnt");
  const int per = std::max(intOf(rules, "enchant_need"), 1);
  // Adding per - 1 rounds the division up: level 7 with a need of 3 takes (7 + 2) / 3 = 3 of each
  // part.
  const int needed = (level + per - 1) / per;
  std::vector<int> used;
  for (const char* name : {"enchant_part_1", "enchant_part_2"}) {
    const int part = intOf(rules, name);
    // A part id of 0 marks an unused slot, which costs nothing.
    if (part == 0) continue;
    if (parts[part] < needed) return refused("not enough parts");
    used.push_back(part);
  }
  reply["UPDATE_PART"] = Json::Value(Json::arrayValue);
  for (int part : used) {
    Json::Value row(Json::objectValue);
    row["part_id"] = part;
    // The row carries what is left, not what was spent: 10 held and 3 needed gives 7.
    row["part_cnt"] = parts[part] - needed;
    reply["UPDATE_PART"].append(row);
  }
  user["gold"] = intOf(user, "gold") - price;
  reply["USR"] = user;
  record["enhance_lv"] = level;
  reply["ENHANCE_LIST"] = Json::Value(Json::objectValue);
  reply["ENHANCE_LIST"]["mon_seq"] = seq;
  reply["UPDATE_MONSTER"] = Json::Value(Json::arrayValue);
  reply["UPDATE_MONSTER"].append(record);
  return reply;
}
