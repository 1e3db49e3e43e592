#pragma once
// The local game server's answers for the arena's own requests: a saved defence deck
// (arena or guild match) is answered with the deck as posted, so the player it keeps
// fights with that deck from then on. A deck without a leader is refused.
#include <json/value.h>

#include <string>

namespace ArenaReply {

constexpr int kRefusedState = 1;

// The reply for `path` given the posted `body` and the reply the server had for it.
Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply);

}  // namespace ArenaReply
