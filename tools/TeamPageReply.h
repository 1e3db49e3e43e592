#pragma once
// The local game server's answer to a team page purchase ("/teampageAdd"), from the
// logged-in player: the player pays the page price of the login's "DATA_INFO" in gems
// and owns one more, empty page, five at most. Too few gems or five pages owned are
// refused with a non-zero state. Other paths, failing replies and replies without a
// player record pass as they are.
#include <json/value.h>

#include <string>

namespace TeamPageReply {

constexpr int kRefusedState = 1;
constexpr int kMostPages = 5;

// `player`, `pages` and `dataInfo`: the logged-in player's "USR", "USR_PARTY" and
// "DATA_INFO".
Json::Value answer(const std::string& path, const Json::Value& sample, const Json::Value& player,
                   Json::Value pages, const Json::Value& dataInfo);

}  // namespace TeamPageReply
