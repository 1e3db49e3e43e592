#pragma once
// The local game server's answer to a quest request ("/questAccept", "/questReward"):
// the sample reply with its quest row turned into the quest the body asks for.
#include <json/value.h>

#include <string>

class QuestReply {
 public:
  // The reply for `path` and `body`; other paths get `sample` as it stands.
  static Json::Value answer(const std::string& path, const Json::Value& body,
                            const Json::Value& sample);
};
