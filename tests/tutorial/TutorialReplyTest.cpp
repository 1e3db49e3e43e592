// The local game server's side of the tutorial: "/welcome" creates an account that
// "/login" then logs in.
#include <gtest/gtest.h>
#include <json/value.h>

#include "GameServer.h"
#include "TutorialReply.h"

namespace {

// The sample player differs from a fresh account in each field the tests read: level 12, two
// monsters, one rune and a party led by 4. A welcome that merely copied this login would therefore
// fail the checks for level 1, one monster, no runes and leader 1.
Json::Value sampleLogin() {
  Json::Value login(Json::objectValue);
  login["RESULT"]["state"] = 0;
  login["USR"]["account"] = 10001;
  login["USR"]["pwd"] = "sample-pwd";
  login["USR"]["nickname"] = "Sampler";
  login["USR"]["lv"] = 12;
  Json::Value monster(Json::objectValue);
  monster["seq"] = 4;
  monster["mon_id"] = 101;
  monster["mon_lv"] = 9;
  login["USR_MON"].append(monster);
  login["USR_MON"].append(monster);
  Json::Value page(Json::objectValue);
  page["seq"] = 0;
  page["mon_leader"] = 4;
  page["mon_1"] = 5;
  login["USR_PARTY"].append(page);
  // One empty object is enough to make the rune list's size 1, so the later check for size 0
  // proves that the list was emptied.
  login["USR_RUNE"].append(Json::Value(Json::objectValue));
  return login;
}

Json::Value body(const char* nickname, int monId) {
  Json::Value body(Json::objectValue);
  body["nickname"] = nickname;
  body["mon_id"] = monId;
  return body;
}

// A reply without a RESULT also reads as 0, because a missing member is null and null converts to
// 0. A check for 0 alone therefore does not prove that a RESULT was sent.
int stateOf(const Json::Value& reply) { return reply["RESULT"]["state"].asInt(); }

// The server object must be the same for both requests, since the login is answered from the
// account the welcome created in it.
TEST(TutorialReplyTest, AWelcomeCreatesTheAccountThatTheLoginThenAnswers) {
  TutorialReply server;
  const Json::Value sample = sampleLogin();
  const Json::Value ok = sample;  // the sample replies succeed

  const Json::Value welcomed = server.answer("/welcome", body("Keeper", 161), ok, sample);
  ASSERT_EQ(stateOf(welcomed), 0);
  // The account and password are taken from the reply rather than assumed, because the login
  // further down has to send back exactly what the server handed out.
  const int account = welcomed["ACCOUNT"]["account"].asInt();
  const std::string pwd = welcomed["ACCOUNT"]["pwd"].asString();
  EXPECT_EQ(account, TutorialReply::kFirstAccount);
  EXPECT_FALSE(pwd.empty());
  EXPECT_EQ(welcomed["USR"]["nickname"].asString(), "Keeper");
  EXPECT_EQ(welcomed["USR"]["lv"].asInt(), 1);
  ASSERT_EQ(welcomed["USR_MON"].size(), 1u);
  EXPECT_EQ(welcomed["USR_MON"][0]["mon_id"].asInt(), 161);
  EXPECT_EQ(welcomed["USR_PARTY"][0]["mon_leader"].asInt(), 1);
  EXPECT_EQ(welcomed["USR_PARTY"][0]["mon_1"].asInt(), 0);
  EXPECT_EQ(welcomed["USR_RUNE"].size(), 0u);
  EXPECT_EQ(welcomed["USR_QUEST"][0]["quest_id"].asInt(), TutorialReply::kFirstHomeQuest);
  EXPECT_EQ(welcomed["USR_QUEST"][0]["progress"].asInt(), 0);

  Json::Value login(Json::objectValue);
  login["account"] = account;
  login["pwd"] = pwd;
  const Json::Value loggedIn = server.answer("/login", login, ok, sample);
  EXPECT_EQ(stateOf(loggedIn), 0);
  EXPECT_EQ(loggedIn["USR"]["nickname"].asString(), "Keeper");
  EXPECT_EQ(loggedIn["USR_MON"][0]["mon_id"].asInt(), 161);
  EXPECT_FALSE(loggedIn.isMember("ACCOUNT"));

  login["pwd"] = "guessed";
  // The account number is still the created one, so the changed password alone causes the refusal.
  EXPECT_EQ(stateOf(server.answer("/login", login, ok, sample)), GameServer::kBadRequestState);
  // Another account is the sample player's, as before.
  login["account"] = 10001;
  // The password is still "guessed" here, yet the prepared reply comes back unchanged: the check
  // above applies to the created account, not to the sample's 10001.
  EXPECT_EQ(server.answer("/login", login, ok, sample), ok);
}

// The first welcome has to succeed, because it is what takes the name "Keeper" for the first case.
// "Sampler" is taken through the sample login's own nickname. The next two cases fail on names of
// one and twelve letters with a monster that was accepted before, and the last on monster 101.
TEST(TutorialReplyTest, WhatAWelcomeRefuses) {
  TutorialReply server;
  const Json::Value sample = sampleLogin();
  ASSERT_EQ(stateOf(server.answer("/welcome", body("Keeper", 27), sample, sample)), 0);
  const struct {
    Json::Value body;
    int state;
  } cases[] = {
      {body("Keeper", 342), TutorialReply::kTakenState},
      {body("Sampler", 342), TutorialReply::kTakenState},
      {body("K", 27), GameServer::kBadRequestState},
      {body("Keeperkeeper", 27), GameServer::kBadRequestState},
      {body("Other", 101), GameServer::kBadRequestState},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stateOf(server.answer("/welcome", c.body, sample, sample)), c.state)
        << c.body.toStyledString();
  }
  // Without the tutorial's fields, and for a reply a test made fail, nothing changes.
  EXPECT_EQ(server.answer("/welcome", Json::Value(Json::objectValue), sample, sample), sample);
  // The request itself is one that could succeed, with an unused name and the accepted monster 27,
  // so the returned state 5 shows that a failed reply is passed through before any account is
  // made.
  Json::Value refused = sample;
  refused["RESULT"]["state"] = 5;
  EXPECT_EQ(server.answer("/welcome", body("Fresh", 27), refused, sample), refused);
}

}  // namespace
