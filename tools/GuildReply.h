#pragma once
// The local game server's guild: it answers the guild requests ("/guildCreate",
// "/guildInfo", "/guildNotice", "/guildClose", "/guildRetire", "/guildMasterChange",
// "/guildMemberBan", "/guildAccept", "/guildApplyList", "/guildSearch", "/guildApply",
// "/guildAttend", "/guildRank", "/guildShopList", "/guildShopBuy") from a guild state kept across requests for the player it logged in:
// a player who logs in with a guild id is in the sample guild ("/guildInfo"'s record,
// members and join requests); creating, disbanding, leaving, handing over, banning and
// accepting change that state, and refused requests get a result state and the
// server's own words. Every reply's player record carries the kept guild id and
// attendance and guild points. The point shop sells the sample goods, each up to its
// limit; the ranking's own row is the player's guild. The other guilds a search finds are the sample search rows. A reply set
// to a refusal (GameServer::setReply) is answered as it stands.
#include <json/value.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

class GuildReply {
 public:
  // The sample replies by path; "/guildInfo" and "/guildSearch" are read.
  void setSamples(const std::map<std::string, Json::Value>& replies);
  // The reply for `path` and `body`, `reply` being what the server would answer
  // otherwise and `player` the kept player record ("USR") it is answered for. A
  // successful "/login" or "/welcome" starts the player's guild state. A new guild
  // costs the login's "guild_create_price" in gems.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& player);
  // The kept guild: "GUILD_MASTER" (null without a guild) and "GUILD_MEMBER".
  Json::Value kept();

 private:
  struct Refusal {
    int state = 0;
    std::string message;
  };

  void logIn(const Json::Value& login);
  // Replaces `reply` with the guild request's answer; nothing for other paths.
  void answerGuild(const std::string& path, const Json::Value& body, Json::Value& reply);
  Refusal create(const Json::Value& body, Json::Value& reply);
  Refusal changeNotice(const Json::Value& body, Json::Value& reply);
  Refusal disband(Json::Value& reply);
  Refusal leave(Json::Value& reply);
  Refusal handOver(const Json::Value& body, Json::Value& reply);
  Refusal ban(const Json::Value& body, Json::Value& reply);
  Refusal accept(const Json::Value& body);
  Refusal search(const Json::Value& body, Json::Value& reply);
  Refusal apply(const Json::Value& body);
  Refusal attend(Json::Value& reply);
  Refusal buy(const Json::Value& body, Json::Value& reply);
  void addGuild(Json::Value& reply, bool withRequests) const;
  void leaveGuild(Json::Value& reply);
  bool isMaster() const;
  // The member row of `account`; null when that player is no member.
  Json::Value* member(int account);
  Json::Value playerRow() const;
  Json::Value player() const;

  std::mutex mutex_;
  Json::Value sampleGuild_;  // "GUILD_MASTER", "GUILD_MEMBER", "GUILD_APPLY_LIST"
  Json::Value otherGuilds_;  // search rows
  bool loggedIn_ = false;
  Json::Value player_;  // the kept "USR" of the request being answered
  int createPrice_ = 0;
  int guildId_ = 0;
  int attendAvail_ = 0;
  Json::Value guild_;  // the player's guild record; null without one
  Json::Value members_;
  Json::Value joinRequests_;
  std::set<int> appliedTo_;
  int guildPoints_ = 0;
  Json::Value sampleGoods_;  // "GUILD_SHOP_LIST" rows
  Json::Value goods_;
  int nextGuildId_ = 601;
};
