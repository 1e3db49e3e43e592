/*
 * Follows the deck battle from offers to entry: a successful "/deckBattleMon" sets the offers,
 * "/deckBattleParty" is tested against them, and "/deckBattleEnt" passes once a party was
 * accepted. One mutex is held for the whole answer, so the offers cannot change while a deck is
 * being tested.
 */
#include "DeckBattleReply.h"

#include "JsonFields.h"
#include "ReplyState.h"

namespace {

struct Place {
  const char* name;
  int lowestRarity;
  int highestRarity;
};
// Both rarity bounds are inclusive.
constexpr Place kPlaces[] = {
    {"mon_3", 2, 2}, {"mon_2", 3, 3}, {"mon_1", 4, 4}, {"mon_leader", 5, 6}};

Json::Value refusal(const char* message) {
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = DeckBattleReply::kRefusedState;
  refused["RESULT"]["err_msg"] = message;
  return refused;
}

}  // namespace

bool DeckBattleReply::offered(const Json::Value& body) const {
  for (const Place& place : kPlaces) {
    const int monId = JsonFields::intOf(body, place.name);
    bool found = false;
    for (const Json::Value& offer : JsonFields::arrayOr(offers_)) {
      const int rarity = JsonFields::intOf(offer, "rare");
      // An id of zero or below never matches, even if an offer row carries the same number.
      found = found || (monId > 0 && JsonFields::intOf(offer, "mon_id") == monId &&
                        rarity >= place.lowestRarity && rarity <= place.highestRarity);
    }
    if (!found) return false;
  }
  return true;
}

Json::Value DeckBattleReply::answer(const std::string& path, const Json::Value& body,
                                    const Json::Value& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    // The reset comes before the success test, so a failed login forgets the offers too.
    offers_ = Json::Value();
    registered_ = false;
    return reply;
  }
  if (!ReplyState::succeeded(reply)) return reply;
  if (path == "/deckBattleMon") {
    offers_ = reply["DECK_MON"];
    return reply;
  }
  if (path == "/deckBattleParty") {
    if (!body.isObject() || !offered(body)) return refusal("not a deck of the offered monsters");
    registered_ = true;
    return reply;
  }
  if (path == "/deckBattleEnt" && !registered_) return refusal("no deck registered");
  return reply;
}
