#pragma once
// The local game server's answers to the raid window, from the logged-in player and what
// the player did since the login: the kept raid list (the sample list at login), keys
// spent on new raids ("/raidCreate"), entries that cost stamina and mark the raid tried
// ("/raidEnt", with the raid's boss as it stands), results that wear the boss down and
// clear it at 0 ("/raidResult"), the damage ranking with the player's own damage in it
// ("/raidRank"), reward boxes of finished raids collected once ("/raidReward") and
// attribute pieces traded for a monster ("/capsuleAttr"). What the player cannot do is
// refused with a message: entry states 1 (the raid is over or unknown), 2 (no room
// left) and 3 (too little stamina). A request whose body does not name its key, pieces or
// raid gets the sample reply.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

class RaidReply {
 public:
  using Samples = std::function<Json::Value(const std::string&)>;
  static constexpr int kRaidOverState = 1;
  static constexpr int kRaidFullState = 2;
  static constexpr int kStaminaShortState = 3;
  static constexpr int kRefusedState = 920;
  static constexpr int kFirstNewSeq = 9001;
  static constexpr int kFirstNewMonsterSeq = 70001;

  static bool covers(const std::string& path);
  // The reply for `path` and `body` to the player whose record is `player`; others get
  // `reply` as it stands. A successful login or welcome starts the kept raids and parts
  // afresh.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& player, const Samples& samples);

 private:
  Json::Value create(const Json::Value& body, Json::Value reply, const Samples& samples);
  Json::Value enter(const Json::Value& body, Json::Value reply);
  Json::Value result(const Json::Value& body, Json::Value reply);
  Json::Value rank(const Json::Value& body, Json::Value reply);
  Json::Value reward(const Json::Value& body, Json::Value reply);
  Json::Value trade(const Json::Value& body, Json::Value reply);
  Json::Value* raidOf(const Json::Value& body);
  int partCount(int partId) const;
  // Sets the kept count and notes it in the reply's "UPDATE_PART".
  void setPartCount(Json::Value& reply, int partId, int count);

  std::mutex mutex_;
  bool loggedIn_ = false;
  Json::Value user_;
  Json::Value raids_;
  Json::Value config_;
  std::map<int, int> parts_;
  std::map<std::pair<int, int>, Json::Value> damage_;  // by (owner, seq): the player's row
  int nextSeq_ = kFirstNewSeq;
  int nextMonsterSeq_ = kFirstNewMonsterSeq;
};
