#pragma once
// The local game server's answer to a monster lock ("/monsterLock"), from the logged-in
// player: "lock_yn" 1 adds the monster to the kept locked list, 0 takes it out, and the
// reply carries the whole list as "USR_MON_LOCK". A monster the player does not hold,
// or another "lock_yn", is refused with a non-zero state. Other paths, failing replies
// and requests naming no monster pass as they are.
#include <json/value.h>

#include <string>

namespace MonsterLockReply {

constexpr int kRefusedState = 1;

// `locks` and `monsters`: the logged-in player's "USR_MON_LOCK" and "USR_MON".
Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                   const Json::Value& locks, const Json::Value& monsters);

}  // namespace MonsterLockReply
