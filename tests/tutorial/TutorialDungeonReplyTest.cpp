// The local game server's side of the tutorial's dungeons: a tutorial player's clear of
// the dungeon entered marks it cleared and opens the next one; the sample player's and
// failed replies pass as they stand.
#include <gtest/gtest.h>
#include <json/value.h>

#include "TutorialDungeonReply.h"
#include "TutorialReply.h"

namespace {

Json::Value user(int account) {
  Json::Value record(Json::objectValue);
  record["account"] = account;
  return record;
}

Json::Value body(int dungeon) {
  Json::Value value(Json::objectValue);
  value["dungeon_no"] = dungeon;
  return value;
}

Json::Value reply(int state) {
  Json::Value value(Json::objectValue);
  value["RESULT"]["state"] = state;
  value["USR_DUNGEON"].append(Json::Value(Json::objectValue));  // the sample's own rows
  return value;
}

TEST(TutorialDungeonReplyTest, AClearMarksTheEnteredDungeonAndOpensTheNextOnce) {
  TutorialDungeonReply answerer;
  const Json::Value tutorialUser = user(TutorialReply::kFirstAccount);
  Json::Value dungeons = TutorialDungeonReply::firstDungeons();
  ASSERT_EQ(dungeons.size(), 1u);
  EXPECT_EQ(dungeons[0]["dungeon_no"].asInt(), TutorialDungeonReply::kFirstDungeon);
  EXPECT_FALSE(dungeons[0]["clear_yn"].asBool());

  for (int round = 1; round <= 2; ++round) {
    answerer.answer("/dungeonEnt", body(TutorialDungeonReply::kFirstDungeon), reply(0),
                    tutorialUser, dungeons);
    dungeons = answerer.answer("/dungeonClear", Json::Value(), reply(0), tutorialUser,
                               dungeons)["USR_DUNGEON"];
    ASSERT_EQ(dungeons.size(), 2u) << "the next dungeon is opened once, round " << round;
    EXPECT_EQ(dungeons[0]["try"].asInt(), round);
    EXPECT_TRUE(dungeons[0]["clear_yn"].asBool());
    EXPECT_EQ(dungeons[1]["dungeon_no"].asInt(), TutorialDungeonReply::kFirstDungeon + 1);
    EXPECT_EQ(dungeons[1]["area_no"].asInt(), TutorialDungeonReply::kFirstArea);
    EXPECT_FALSE(dungeons[1]["clear_yn"].asBool());
  }
}

TEST(TutorialDungeonReplyTest, TheSamplePlayerAFailedClearAndAClearWithoutEntryPassAsTheyStand) {
  const struct {
    int account;
    int state;
    bool entered;
  } cases[] = {
      {10001, 0, true},
      {TutorialReply::kFirstAccount, 5, true},
      {TutorialReply::kFirstAccount, 0, false},
  };
  for (const auto& c : cases) {
    TutorialDungeonReply answerer;
    const Json::Value dungeons = TutorialDungeonReply::firstDungeons();
    if (c.entered) {
      answerer.answer("/dungeonEnt", body(TutorialDungeonReply::kFirstDungeon), reply(0),
                      user(c.account), dungeons);
    }
    EXPECT_EQ(
        answerer.answer("/dungeonClear", Json::Value(), reply(c.state), user(c.account), dungeons),
        reply(c.state))
        << c.account << " " << c.state << " " << c.entered;
  }
}

}  // namespace
