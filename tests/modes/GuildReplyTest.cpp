// The local game server's guild answers for a player without a guild: its own requests
// that need a guild are refused, every other request keeps the reply it would get.
#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <string>

#include "GuildReply.h"

namespace {

Json::Value succeeded() {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = 0;
  reply["RESULT"]["err_msg"] = "";
  return reply;
}

TEST(GuildReplyTest, APlayerWithoutAGuildIsRefusedOnlyTheGuildsOwnRequests) {
  GuildReply guild;
  guild.setSamples(std::map<std::string, Json::Value>{});
  Json::Value login = succeeded();
  login["USR"]["account"] = 20001;
  login["USR"]["g_id"] = 0;
  guild.answer("/login", Json::Value(Json::objectValue), login, Json::Value());

  const struct {
    const char* path;
    int state;
  } cases[] = {{"/version", 0},     {"/login", 0},       {"/questAccept", 0},
               {"/guildNotice", 1}, {"/guildAttend", 1}, {"/guildRank", 0}};
  for (const auto& c : cases) {
    Json::Value reply = succeeded();
    reply["MARK"] = c.path;
    const Json::Value answered =
        guild.answer(c.path, Json::Value(Json::objectValue), reply, login["USR"]);
    EXPECT_EQ(answered["RESULT"]["state"].asInt(), c.state) << c.path;
    if (c.state == 0 && std::string(c.path).rfind("/guild", 0) != 0) {
      EXPECT_EQ(answered, reply) << c.path;
    }
  }
}

}  // namespace
