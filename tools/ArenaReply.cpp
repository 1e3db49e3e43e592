/*
 * Turns the server's prepared reply into the answer for an arena request. Saving a deck echoes the
 * posted places under the player-record member for that path, while entering a fight or revenge
 * checks the opponent against the sample lists and then passes the reply through. Other paths get
 * their reply unchanged.
 */
#include "ArenaReply.h"

#include "JsonFields.h"

namespace {

const char* const kPlaces[] = {"mon_leader", "mon_1", "mon_2", "mon_3", "mon_4"};
// A defence record still open for a revenge.
constexpr int kRevengeOpen = 1;

// The player-record member that holds the deck a request saves; null for others.
const char* deckMember(const std::string& path) {
  if (path == "/arenaTeam") return "USR_PARTY_ARENA";
  if (path == "/guildMatchTeam") return "USR_PARTY_GUILD";
  return nullptr;
}

// A missing, non-integer, zero or negative value gives 0, which stands for an empty place. The
// body has to be an object, which savedDeck checks first.
int seqOf(const Json::Value& body, const char* place) {
  const Json::Value& value = body[place];
  return value.isIntegral() && value.asInt() > 0 ? value.asInt() : 0;
}

Json::Value refusal(int state, const char* message) {
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = state;
  refused["RESULT"]["err_msg"] = message;
  return refused;
}

Json::Value savedDeck(const char* member, const Json::Value& body, const Json::Value& reply) {
  if (!body.isObject() || seqOf(body, "mon_leader") == 0) {
    return refusal(ArenaReply::kRefusedState, "a deck needs a leader");
  }
  Json::Value deck(Json::objectValue);
  // Each place is written, even an empty one: a body with mon_leader 7 and mon_2 9 is answered
  // with 7, 0, 9, 0, 0.
  for (const char* place : kPlaces) deck[place] = seqOf(body, place);
  Json::Value answered = reply;
  answered[member] = deck;
  return answered;
}

// Whether `records` holds `account`, and (for revenges) with its revenge still open.
bool offers(const Json::Value& records, int account, bool revenge) {
  for (const Json::Value& record : JsonFields::arrayOr(records)) {
    // The search goes on past a record whose revenge is closed, because a later record of the same
    // account may still be open.
    if (JsonFields::intOf(record, "enemy_account") != account) continue;
    if (!revenge || JsonFields::intOf(record, "battle_state") == kRevengeOpen) return true;
  }
  return false;
}

}  // namespace

Json::Value ArenaReply::answer(const std::string& path, const Json::Value& body,
                               const Json::Value& reply, const SampleLookup& samples) {
  // A reply made to fail stays failed.
  if (!reply.isObject() || reply["RESULT"]["state"].asInt() != 0) return reply;
  if (const char* member = deckMember(path)) return savedDeck(member, body, reply);
  const bool revenge = path == "/arenaRevengeEnt";
  if (!revenge && path != "/arenaBattleEnt") return reply;
  const int account = JsonFields::intOf(body, "enemy_account");
  // A revenge is looked up among the defence records and a fight among the search results, so an
  // account listed in one does not count for the other.
  const Json::Value records = revenge ? samples("/arenaCheck")["ARENA_DEFENCE"]
                                      : samples("/arenaBattleSearch")["ARENA_BATTLE_ENEMY"];
  if (account <= 0 || !offers(records, account, revenge)) {
    return refusal(kUnknownOpponentState,
                   revenge ? "no defence to revenge against this player" : "no such opponent");
  }
  return reply;
}
