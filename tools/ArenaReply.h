#pragma once
// The local game server's answers for the arena's own requests: a saved defence deck
// (arena or guild match) is answered with the deck as posted, so the player it keeps
// fights with that deck from then on. A deck without a leader is refused. A fight is
// entered only against an opponent the server offered ("/arenaBattleSearch"), a
// revenge only against a defence record still open for it ("/arenaCheck").
#include <json/value.h>

#include <functional>
#include <string>

namespace ArenaReply {

constexpr int kRefusedState = 1;
constexpr int kUnknownOpponentState = 2;

// The sample reply of another path (null when there is none).
using SampleLookup = std::function<Json::Value(const std::string& path)>;

// The reply for `path` given the posted `body` and the reply the server had for it.
Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                   const SampleLookup& samples);

}  // namespace ArenaReply
