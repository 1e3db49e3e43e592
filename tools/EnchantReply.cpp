#include "EnchantReply.h"
#include "JsonFields.h"

namespace {

using JsonFields::intOf;

}  // namespace

Json::Value EnchantReply::answer(const std::string& path, const Json::Value& body,
                                 const Json::Value& sample, const Json::Value& monsters) {
  if (path != "/monsterEnhance") return sample;
  if (!sample.isObject() || intOf(sample["RESULT"], "state") != 0) return sample;
  // A body without a monster (the sample replies' own check) gets the sample.
  if (!body.isObject() || !body.isMember("mon_seq")) return sample;
  const int seq = intOf(body, "mon_seq");
  Json::Value record;
  if (monsters.isArray()) {
    for (const Json::Value& monster : monsters) {
      if (intOf(monster, "seq") == seq) record = monster;
    }
  }
  if (seq <= 0 || record.isNull()) {
    Json::Value refused(Json::objectValue);
    refused["RESULT"]["state"] = kRefusedState;
    refused["RESULT"]["err_msg"] = "no such monster";
    return refused;
  }
  auto level = enchantLevels_.find(seq);
  if (level == enchantLevels_.end())
    level = enchantLevels_.emplace(seq, intOf(record, "enhance_lv")).first;
  record["enhance_lv"] = ++level->second;
  Json::Value reply = sample;
  reply["ENHANCE_LIST"] = Json::Value(Json::objectValue);
  reply["ENHANCE_LIST"]["mon_seq"] = seq;
  reply["UPDATE_MONSTER"] = Json::Value(Json::arrayValue);
  reply["UPDATE_MONSTER"].append(record);
  return reply;
}
