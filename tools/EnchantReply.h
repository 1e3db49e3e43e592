#pragma once
// The local game server's answer to the enchant ("/monsterEnhance"): the monster of the
// body's "mon_seq" among the logged-in player's monsters comes back one enchant level
// higher, and stays so for the next enchant. A seq the player does not hold is refused
// with a non-zero state; a body without "mon_seq" and a sample reply made to fail are
// answered with the sample as it stands.
#include <json/value.h>

#include <map>
#include <string>

class EnchantReply {
 public:
  static constexpr int kRefusedState = 1;

  // `monsters` is the logged-in player's "USR_MON"; paths it does not follow get `sample`.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                     const Json::Value& monsters);

 private:
  std::map<int, int> enchantLevels_;  // seq -> level after the answered enchants
};
