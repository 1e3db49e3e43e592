#include "ArenaReply.h"

namespace {

const char* const kPlaces[] = {"mon_leader", "mon_1", "mon_2", "mon_3", "mon_4"};

// The player-record member that holds the deck a request saves; null for others.
const char* deckMember(const std::string& path) {
  if (path == "/arenaTeam") return "USR_PARTY_ARENA";
  if (path == "/guildMatchTeam") return "USR_PARTY_GUILD";
  return nullptr;
}

int seqOf(const Json::Value& body, const char* place) {
  const Json::Value& value = body[place];
  return value.isIntegral() && value.asInt() > 0 ? value.asInt() : 0;
}

}  // namespace

Json::Value ArenaReply::answer(const std::string& path, const Json::Value& body,
                               const Json::Value& reply) {
  const char* member = deckMember(path);
  // A reply made to fail stays failed.
  if (!member || !reply.isObject() || reply["RESULT"]["state"].asInt() != 0) return reply;
  if (!body.isObject() || seqOf(body, "mon_leader") == 0) {
    Json::Value refusal(Json::objectValue);
    refusal["RESULT"]["state"] = kRefusedState;
    refusal["RESULT"]["err_msg"] = "a deck needs a leader";
    return refusal;
  }
  Json::Value deck(Json::objectValue);
  for (const char* place : kPlaces) deck[place] = seqOf(body, place);
  Json::Value answered = reply;
  answered[member] = deck;
  return answered;
}
