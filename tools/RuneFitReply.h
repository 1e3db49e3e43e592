#pragma once
// The local game server's rune fitting on the kept monsters (KeptMonsters), with the
// logged-in player's "USR_RUNE" and the runes later replies hand out kept over one run:
// - "/monsterRuneEquip" {"mon_seq", "mon_rune": 16 seqs}: the monster's board as it is
//   with one free rune more at one cell, where the rune's shape fits among the open and
//   uncovered cells ("UPDATE_MONSTER", "UPDATE_RUNE");
// - "/monsterRuneUnEquip" {"mon_seq", "rune_seq", "del_yn"}: the rune comes off the
//   monster, for its "unequip_price" in gold ("USR") when removed (0), gone when
//   destroyed (1).
// A body that asks anything else is refused with kRefusedState and a message saying why;
// a body naming no monster and a sample reply made to fail get the reply as it stands.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

class KeptMonsters;

class RuneFitReply {
 public:
  static constexpr int kRefusedState = 1;
  // `player` is the logged-in player's member of that name ("USR", "USR_RUNE").
  using PlayerLookup = std::function<Json::Value(const std::string& member)>;

  // `reply` is the reply as it would go out (its "USR" the logged-in player's).
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     KeptMonsters& monsters, const PlayerLookup& player);

 private:
  void load(const PlayerLookup& player);
  // Runes that another reply hands out.
  void take(const Json::Value& reply);
  Json::Value equip(const Json::Value& body, const Json::Value& reply, KeptMonsters& monsters);
  Json::Value unequip(const Json::Value& body, const Json::Value& reply, KeptMonsters& monsters,
                      const PlayerLookup& player);
  // The rune of `seq` that is not gone; null otherwise.
  Json::Value* runeOf(int seq);

  std::mutex mutex_;
  bool loaded_ = false;
  std::map<int, Json::Value> runes_;  // seq -> record
};
