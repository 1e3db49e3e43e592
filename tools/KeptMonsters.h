#pragma once
// The logged-in player's monsters as the local game server last answered them: the
// login's (or a new player's welcome's) "USR_MON", then every reply's "INSERT_MONSTER"
// and "UPDATE_MONSTER" as it goes out (a row with "del_yn" true removes the monster).
// The laboratory's answerers read and change monsters through it, so an enchanted
// monster evolves with its enchant level and an evolved one is enchanted as its new form.
#include <json/value.h>

#include <map>
#include <mutex>
#include <string>

class KeptMonsters {
 public:
  // Before any login the sample login's monsters are kept.
  void setSampleMonsters(const Json::Value& rows);
  // Keeps what the reply of `path`, as it finally goes out, made of the monsters.
  void observe(const std::string& path, const Json::Value& reply);
  // The record of the held monster `seq`; null when it is not held.
  Json::Value record(int seq);
  // A seq for a new monster of the player: above every seq given out since the login,
  // a removed monster's too, and never handed out twice.
  int takeSeq();

 private:
  void keepRows(const Json::Value& rows);

  std::mutex mutex_;
  std::map<int, Json::Value> records_;  // by seq
  int highestSeq_ = 0;
};
