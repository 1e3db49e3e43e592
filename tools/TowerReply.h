#pragma once
// The local game server's tower: the player's place in it ("USR_TOWER": floor, cleared,
// reward taken), kept across requests from the sample "/towerList" reply of each login.
// "/towerEnt" takes a tower key and is refused without one or above the current floor;
// a won "/towerClear" of the current floor clears it; "/towerReward" of a cleared floor
// whose reward is not taken opens the next floor. Every tower reply carries the kept
// record. A reply made to fail, or a request naming no floor, is answered as it stands.
#include <json/value.h>

#include <mutex>
#include <string>

class TowerReply {
 public:
  static constexpr int kRefusedState = 1;

  // The reply for `path` and `body` to the player whose "USR" record is `player`;
  // `samples` gives the sample reply of another path.
  template <class SampleLookup>
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& player, const SampleLookup& samples) {
    if (path == "/login" || path == "/welcome") {
      std::lock_guard<std::mutex> lock(mutex_);
      tower_ = samples("/towerList")["USR_TOWER"];
      return reply;
    }
    if (!isTowerPath(path)) return reply;
    std::lock_guard<std::mutex> lock(mutex_);
    return answerTower(path, body, reply, player);
  }

 private:
  static bool isTowerPath(const std::string& path);
  Json::Value answerTower(const std::string& path, const Json::Value& body,
                          const Json::Value& reply, Json::Value player);

  std::mutex mutex_;
  Json::Value tower_;  // "tower_no", "reward_yn", "try", "clear"
};
