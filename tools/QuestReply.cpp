#include "QuestReply.h"

Json::Value QuestReply::answer(const std::string& path, const Json::Value& body,
                               const Json::Value& sample) {
  const char* member = path == "/questAccept"   ? "INSERT_QUEST"
                       : path == "/questReward" ? "UPDATE_QUEST"
                                                : nullptr;
  if (!member || !sample.isObject() || !body.isObject() || !body["quest_id"].isIntegral())
    return sample;
  Json::Value reply = sample;
  Json::Value& rows = reply[member];
  if (!rows.isArray()) return sample;
  for (Json::Value& row : rows) {
    if (row.isObject()) row["quest_id"] = body["quest_id"];
  }
  return reply;
}
