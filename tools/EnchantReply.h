#pragma once
// The local game server's answer to the enchant ("/monsterEnhance" {"mon_seq"}): the kept
// monster comes back one enchant level higher, and the logged-in player pays for it:
// "enhance_mon_price" (the login's "DATA_INFO") times the level reached in gold, and
// ceil(level reached / "enchant_need") of each of the monster's enchant parts (a need
// below 1 counts as 1). The parts, the need and the highest level of each monster id
// come from the sample reply's "ENCHANT_RULES" (by monster id: "enchant_part_1",
// "enchant_part_2", "enchant_need", "max_mon_lv"), which never goes out; the part
// counts are the player's "USR_PART". A seq the player does not hold, a
// monster at its highest level, or too little gold or parts is refused with a message.
// A body without "mon_seq" and a sample reply made to fail are answered with the
// sample as it stands.
#include <json/value.h>

#include <functional>
#include <string>

class KeptMonsters;

class EnchantReply {
 public:
  static constexpr int kRefusedState = 1;
  // `player` is the logged-in player's member of that name ("USR", "DATA_INFO", "USR_PART").
  using PlayerLookup = std::function<Json::Value(const std::string& member)>;

  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                     KeptMonsters& monsters, const PlayerLookup& player);
};
