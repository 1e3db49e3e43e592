#pragma once
// The local game server's side of a new player's tutorial:
// - "/welcome" {"nickname", "mon_id"} creates an account: a new account id and password
//   (the reply's "ACCOUNT" record), a level-1 player of that nickname owning the chosen
//   starter alone, leading its first team page, with the first home quest offered. A
//   nickname taken already is refused with state 1; a starter that is not one of the six,
//   or a nickname outside 2 to 10 letters, with kBadRequestState;
// - "/login" with a created account's id and password answers that player, as the
//   sample login reply would answer the sample player.
// A "/welcome" without a nickname, other requests, and replies that a test made fail pass
// as they stand.
#include <json/value.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

class TutorialReply {
 public:
  static constexpr int kTakenState = 1;
  static constexpr int kFirstAccount = 20001;
  static constexpr int kFirstHomeQuest = 1;

  // A level-1 monster `monId` held as `seq`, its other fields as `model` has them.
  static Json::Value newMonster(const Json::Value& model, int seq, int monId);

  // `sampleLogin` is the sample login reply the new player's record starts from.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& sampleLogin);

 private:
  Json::Value welcome(const Json::Value& body, const Json::Value& reply,
                      const Json::Value& sampleLogin);
  Json::Value login(const Json::Value& body, const Json::Value& reply);

  std::mutex mutex_;
  std::set<std::string> nicknames_;
  // The created players' login replies, by account id.
  std::map<int, Json::Value> players_;
};
