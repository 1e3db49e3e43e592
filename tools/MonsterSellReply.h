#pragma once
// The local game server's answer to a sale ("/monsterSell"), from the logged-in player:
// the monsters of the body's "mon_list" and the runes of its "rune_list" leave the
// player's record and come back deleted ("UPDATE_MONSTER" with "del_yn" true,
// "UPDATE_RUNE" with "del_yn" 1), and the player gets their "sell_mon_price" and
// "sell_price" in gold. A sale of nothing, of a monster or rune the player does not
// hold (or names twice), of a locked monster or of a rune fitted to a monster is
// refused with a non-zero state and the reason as its message. Other paths, failing
// replies and a body without either list pass as they are.
#include <json/value.h>

#include <string>

class PlayerReply;

namespace MonsterSellReply {

constexpr int kRefusedState = 1;

Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                   PlayerReply& player);

}  // namespace MonsterSellReply
