// The local game server's side of the tutorial's dungeons: a tutorial player's clear of
// the dungeon entered marks it cleared and opens the next one, and a first clear drops
// the laboratory course's monster and parts in place of the sample player's rows; the
// sample player's and failed replies pass as they stand.
#include <gtest/gtest.h>
#include <json/value.h>

#include "KeptMonsters.h"
#include "TutorialDungeonReply.h"
#include "TutorialReply.h"

namespace {

Json::Value body(int dungeon) {
  Json::Value value(Json::objectValue);
  value["dungeon_no"] = dungeon;
  return value;
}

Json::Value reply(int state) {
  Json::Value value(Json::objectValue);
  value["RESULT"]["state"] = state;
  value["USR_DUNGEON"].append(Json::Value(Json::objectValue));  // the sample's own rows
  value["UPDATE_MONSTER"].append(Json::Value(Json::objectValue));
  value["UPDATE_PART"].append(Json::Value(Json::objectValue));
  return value;
}

// A player of `account` holding the starter (seq 1) and three of part 2.
struct Player {
  explicit Player(int account) {
    record["USR"]["account"] = account;
    record["USR_DUNGEON"] = TutorialDungeonReply::firstDungeons();
    Json::Value starter(Json::objectValue);
    starter["seq"] = 1;
    starter["mon_id"] = 114;
    record["USR_MON"].append(starter);
    Json::Value part(Json::objectValue);
    part["part_id"] = 2;
    part["part_cnt"] = 3;
    record["USR_PART"].append(part);
    monsters.setSampleMonsters(record["USR_MON"]);
  }
  Json::Value answer(TutorialDungeonReply& answerer, const std::string& path,
                     const Json::Value& sent, const Json::Value& sample) {
    return answerer.answer(path, sent, sample, monsters,
                           [this](const std::string& name) { return record[name]; });
  }
  Json::Value record;
  KeptMonsters monsters;
};

int partCount(const Json::Value& answered, int part) {
  for (const Json::Value& row : answered["UPDATE_PART"]) {
    if (row["part_id"].asInt() == part) return row["part_cnt"].asInt();
  }
  return -1;
}

TEST(TutorialDungeonReplyTest, AClearMarksTheEnteredDungeonOpensTheNextOnceAndDropsOnce) {
  TutorialDungeonReply answerer;
  Player player(TutorialReply::kFirstAccount);
  const Json::Value& dungeons = player.record["USR_DUNGEON"];
  ASSERT_EQ(dungeons.size(), 1u);
  EXPECT_EQ(dungeons[0]["dungeon_no"].asInt(), TutorialDungeonReply::kFirstDungeon);
  EXPECT_FALSE(dungeons[0]["clear_yn"].asBool());

  EXPECT_EQ(player.monsters.takeSeq(), 2) << "a capsule draw's monster";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    player.answer(answerer, "/dungeonEnt", body(TutorialDungeonReply::kFirstDungeon), reply(0));
    const Json::Value cleared = player.answer(answerer, "/dungeonClear", Json::Value(), reply(0));
    player.record["USR_DUNGEON"] = cleared["USR_DUNGEON"];
    ASSERT_EQ(dungeons.size(), 2u) << "the next dungeon is opened once";
    EXPECT_EQ(dungeons[0]["try"].asInt(), round);
    EXPECT_TRUE(dungeons[0]["clear_yn"].asBool());
    EXPECT_EQ(dungeons[1]["dungeon_no"].asInt(), TutorialDungeonReply::kFirstDungeon + 1);
    EXPECT_EQ(dungeons[1]["area_no"].asInt(), TutorialDungeonReply::kFirstArea);
    EXPECT_FALSE(dungeons[1]["clear_yn"].asBool());
    EXPECT_FALSE(cleared.isMember("UPDATE_MONSTER")) << "the sample player's monsters";
    if (round == 1) {
      ASSERT_EQ(cleared["INSERT_MONSTER"].size(), 1u);
      EXPECT_EQ(cleared["INSERT_MONSTER"][0]["seq"].asInt(), 3) << "after every seq given out";
      EXPECT_EQ(cleared["INSERT_MONSTER"][0]["mon_id"].asInt(), TutorialDungeonReply::kDropMonster);
      EXPECT_EQ(cleared["INSERT_MONSTER"][0]["mon_lv"].asInt(), 1);
      EXPECT_EQ(partCount(cleared, 1), TutorialDungeonReply::kDropParts);
      EXPECT_EQ(partCount(cleared, 2), 3 + TutorialDungeonReply::kDropParts) << "added to held";
    } else {
      EXPECT_FALSE(cleared.isMember("INSERT_MONSTER")) << "a second clear drops nothing";
      EXPECT_FALSE(cleared.isMember("UPDATE_PART"));
    }
  }
}

TEST(TutorialDungeonReplyTest, TheSamplePlayerAndAFailedClearPassAsTheyStand) {
  const struct {
    int account;
    int state;
  } cases[] = {{10001, 0}, {TutorialReply::kFirstAccount, 5}};
  for (const auto& c : cases) {
    TutorialDungeonReply answerer;
    Player player(c.account);
    player.answer(answerer, "/dungeonEnt", body(TutorialDungeonReply::kFirstDungeon), reply(0));
    EXPECT_EQ(player.answer(answerer, "/dungeonClear", Json::Value(), reply(c.state)),
              reply(c.state))
        << c.account << " " << c.state;
  }
}

// A clear without an entry since the login (a login forgets the last one) opens nothing,
// and still never hands the sample player's rows to the tutorial player.
TEST(TutorialDungeonReplyTest, AClearWithoutAnEntrySinceTheLoginOpensNothing) {
  TutorialDungeonReply answerer;
  Player player(TutorialReply::kFirstAccount);
  player.answer(answerer, "/dungeonEnt", body(TutorialDungeonReply::kFirstDungeon), reply(0));
  player.answer(answerer, "/login", Json::Value(), reply(0));
  const Json::Value cleared = player.answer(answerer, "/dungeonClear", Json::Value(), reply(0));
  EXPECT_EQ(cleared["USR_DUNGEON"], reply(0)["USR_DUNGEON"]) << "nothing opened";
  EXPECT_FALSE(cleared.isMember("UPDATE_MONSTER"));
  EXPECT_FALSE(cleared.isMember("UPDATE_PART"));
  EXPECT_FALSE(cleared.isMember("INSERT_MONSTER"));
}

}  // namespace
