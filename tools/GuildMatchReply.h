#pragma once
// The local game server's guild match: "/guildMatchInfo", "/guildMatchEnt" and
// "/guildMatchResult" answered from one match kept across requests between the
// player's kept guild and the sample opponents ("/guildMatchInfo"'s opponent rows and
// their monsters). The match runs ("status" 1) for the sample season's time; each
// member attacks once and each opponent is fought once. A won battle adds points to
// the guild and its row to the results; the guild's season record and the member
// ranking come from the kept guild. An entry's fighters are the sample entry's monster
// stats ("/dungeonEnt"'s "PARTY_DATA") of the monsters in the player's kept guild match
// team. A reply set to a refusal is answered as it stands.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

class GuildMatchReply {
 public:
  // Refusal states of "/guildMatchEnt".
  enum Refusal {
    Refusal_NoOpponent = 1,
    Refusal_AlreadyAttacked = 2,
    Refusal_OpponentFought = 3,
    Refusal_NoMatch = 4,
  };

  void setSamples(const std::map<std::string, Json::Value>& replies);
  using PlayerMember = std::function<Json::Value(const std::string&)>;

  // `guild` is the kept guild ("GUILD_MASTER" null without one, "GUILD_MEMBER"),
  // `player` reads the kept player's reply members ("USR", "USR_PARTY_GUILD"). A
  // successful "/login" or "/welcome" starts a new match.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& guild, const PlayerMember& player);

 private:
  void start();
  Json::Value matchInfo(const Json::Value& guild) const;
  Json::Value enter(const Json::Value& body, const Json::Value& guild, const PlayerMember& player);
  Json::Value report(const Json::Value& body, const Json::Value& reply, const Json::Value& player);
  Json::Value* opponent(int enemyAccount);
  bool hasAttacked(int account) const;

  std::mutex mutex_;
  Json::Value sampleOpponents_;  // "GUILD_MATCH_ENEMY" rows
  Json::Value sampleStats_;      // "GUILD_MATCH_ENEMY_STAT" rows
  Json::Value sampleFighters_;   // "PARTY_DATA" rows
  std::string rivalName_ = "Rivals";
  int seasonSeconds_ = 0;
  Json::Value opponents_;
  Json::Value results_;
  int points_ = 0;
  int rivalPoints_ = 0;
  int pendingEnemy_ = 0;  // the opponent entered and not yet reported
};
