#pragma once
// The local game server's deck battle: the offers of the last "/deckBattleMon" are kept
// for the player; "/deckBattleParty" registers a deck only of those offers, each place
// from its rarity's group ("mon_3" rarity 2, "mon_2" rarity 3, "mon_1" rarity 4,
// "mon_leader" rarity 5 or 6), and "/deckBattleEnt" is refused until a deck stands
// registered. A login forgets both. A reply made to fail is answered as it stands.
#include <json/value.h>

#include <mutex>
#include <string>

class DeckBattleReply {
 public:
  static constexpr int kRefusedState = 1;

  // The reply for `path` given the posted `body` and the reply the server had for it.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply);

 private:
  bool offered(const Json::Value& body) const;

  std::mutex mutex_;
  Json::Value offers_;  // "DECK_MON" rows
  bool registered_ = false;
};
