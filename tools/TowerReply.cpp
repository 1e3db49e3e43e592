/*
 * Moves one kept tower record through entering, clearing and rewarding floors, and puts it into
 * the replies. The caller, answer(), already holds the mutex and refills the record at login;
 * until then tower_ is no object and replies pass unchanged.
 */
#include "TowerReply.h"

#include "JsonFields.h"
#include "ReplyState.h"

namespace {

using JsonFields::intOf;

Json::Value refused(const char* why) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = TowerReply::kRefusedState;
  reply["RESULT"]["err_msg"] = why;
  return reply;
}

}  // namespace

bool TowerReply::isTowerPath(const std::string& path) {
  return path == "/towerList" || path == "/towerInfo" || path == "/towerEnt" ||
         path == "/towerClear" || path == "/towerReward";
}

Json::Value TowerReply::answerTower(const std::string& path, const Json::Value& body,
                                    const Json::Value& reply, Json::Value player) {
  // A request that names no floor gets the sample reply as it stands.
  if (!ReplyState::succeeded(reply) || !tower_.isObject() ||
      (path != "/towerList" && !body["tower_no"].isIntegral()))
    return reply;
  const int current = intOf(tower_, "tower_no");
  const int floor = intOf(body, "tower_no");
  Json::Value answered = reply;
  if (path == "/towerEnt") {
    if (floor < 1 || floor > current) return refused("that floor is not open");
    const int keys = intOf(player, "tower_key");
    if (keys < 1) return refused("no tower key");
    // player is a copy, so the spent key shows in this reply's "USR" and is not kept in tower_.
    player["tower_key"] = keys - 1;
    answered["USR"] = player;
    tower_["try"] = intOf(tower_, "try") + 1;
  } else if (path == "/towerClear") {
    // A lost fight or the clear of another floor is no error: the reply carries the record
    // unchanged.
    if (floor == current && intOf(body, "clear_yn") == 1) {
      tower_["clear"] = true;
      tower_["reward_yn"] = 0;
    }
  } else if (path == "/towerReward") {
    // Each reward is given once: taking floor 4's makes 5 the current floor, so a repeated request
    // for 4 is refused.
    if (floor != current || !tower_["clear"].asBool() || intOf(tower_, "reward_yn") == 1)
      return refused("no reward waits on that floor");
    tower_["tower_no"] = current + 1;
    tower_["clear"] = false;
    tower_["reward_yn"] = 0;
    tower_["try"] = 0;
  }
  answered["USR_TOWER"] = tower_;
  return answered;
}
