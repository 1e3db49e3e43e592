// The local game server's course of the tutorial's quests: a rewarded quest offers the
// quests its chain names, a quest with no target is done once accepted, and the
// laboratory's fusion, enchant and capsule quests are done by their requests.
#include <gtest/gtest.h>
#include <json/value.h>

#include "QuestReply.h"

namespace {

constexpr int kFirst = 1;
constexpr int kMessage = 10032;  // nothing to count: carried to the laboratory
constexpr int kFusion = 10033;
constexpr int kCapsule = 10001;

Json::Value questRow(int id, int actValue, int progress) {
  Json::Value row(Json::objectValue);
  row["quest_id"] = id;
  row["act_value"] = actValue;
  row["progress_act_value"] = 0;
  row["progress"] = progress;
  return row;
}

Json::Value succeeded() {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = 0;
  return reply;
}

Json::Value quest(int id) {
  Json::Value body(Json::objectValue);
  body["quest_id"] = id;
  return body;
}

// The sample reward reply, with its chain: the first quest leads to the message, the
// message to the fusion quest, the fusion quest to the capsule quest.
Json::Value rewardSample() {
  Json::Value reply = succeeded();
  reply["UPDATE_QUEST"].append(questRow(99, 1, 3));
  const int chain[][3] = {{kFirst, kMessage, 0}, {kMessage, kFusion, 1}, {kFusion, kCapsule, 1}};
  for (const auto& [after, next, target] : chain) {
    Json::Value offered(Json::objectValue);
    offered["quest_id"] = next;
    offered["act_value"] = target;
    reply["QUEST_CHAIN"][std::to_string(after)].append(offered);
  }
  return reply;
}

// The progress of `id` in the reply's quest rows; -1 when the reply has none for it.
int progressIn(const Json::Value& reply, const char* member, int id) {
  for (const Json::Value& row : reply[member]) {
    if (row["quest_id"].asInt() == id) return row["progress"].asInt();
  }
  return -1;
}

class TutorialQuestChainTest : public testing::Test {
 protected:
  void SetUp() override {
    Json::Value login = succeeded();
    login["USR_QUEST"].append(questRow(kFirst, 1, 0));
    server_.answer("/welcome", Json::Value(), login);
  }
  Json::Value accept(int id) { return server_.answer("/questAccept", quest(id), acceptSample()); }
  Json::Value reward(int id) { return server_.answer("/questReward", quest(id), rewardSample()); }
  static Json::Value acceptSample() {
    Json::Value reply = succeeded();
    reply["INSERT_QUEST"].append(questRow(99, 1, 1));
    return reply;
  }
  QuestReply server_;
};

TEST_F(TutorialQuestChainTest, EachRewardOffersTheNextQuestsOfTheChainOnce) {
  EXPECT_EQ(progressIn(accept(kFirst), "INSERT_QUEST", kFirst), 1);
  EXPECT_EQ(reward(kFirst)["RESULT"]["state"].asInt(), QuestReply::kRefusedState)
      << "a running quest is not done";
  EXPECT_EQ(progressIn(server_.answer("/dungeonClear", Json::Value(), succeeded()), "UPDATE_QUEST",
                       kFirst),
            2);

  const Json::Value rewarded = reward(kFirst);
  EXPECT_EQ(progressIn(rewarded, "UPDATE_QUEST", kFirst), 3);
  EXPECT_EQ(progressIn(rewarded, "UPDATE_QUEST", kMessage), 0) << "offered";
  EXPECT_FALSE(rewarded.isMember("QUEST_CHAIN")) << "the chain is the server's own";

  // The message has nothing to count: it is done at once, and its reward leads on.
  EXPECT_EQ(progressIn(accept(kMessage), "INSERT_QUEST", kMessage), 2);
  EXPECT_EQ(progressIn(reward(kMessage), "UPDATE_QUEST", kFusion), 0);
  EXPECT_EQ(progressIn(accept(kFusion), "INSERT_QUEST", kFusion), 1);
  EXPECT_EQ(progressIn(server_.answer("/dungeonClear", Json::Value(), succeeded()), "UPDATE_QUEST",
                       kFusion),
            -1)
      << "a clear is no fusion";
  EXPECT_EQ(progressIn(server_.answer("/monsterFusion", Json::Value(), succeeded()), "UPDATE_QUEST",
                       kFusion),
            2);
  EXPECT_EQ(progressIn(reward(kFusion), "UPDATE_QUEST", kCapsule), 0);
  EXPECT_EQ(progressIn(accept(kCapsule), "INSERT_QUEST", kCapsule), 1);
  EXPECT_EQ(progressIn(server_.answer("/capsuleRare", Json::Value(), succeeded()), "UPDATE_QUEST",
                       kCapsule),
            2);

  // A quest the player holds already is not offered again.
  const Json::Value list = server_.answer("/questList", Json::Value(), succeeded());
  EXPECT_EQ(list["USR_QUEST"].size(), 4u);
}

TEST_F(TutorialQuestChainTest, ARefusedOrUnknownRewardOffersNothingAndNeverSendsTheChain) {
  Json::Value failed = rewardSample();
  failed["RESULT"]["state"] = 5;
  const struct {
    const char* what;
    int quest;
    Json::Value sample;
  } cases[] = {
      {"not accepted", kFirst, rewardSample()},
      {"unknown quest", 12345, rewardSample()},
      {"failed sample", kFirst, failed},
  };
  for (const auto& c : cases) {
    const Json::Value answered = server_.answer("/questReward", quest(c.quest), c.sample);
    EXPECT_NE(answered["RESULT"]["state"].asInt(), 0) << c.what;
    EXPECT_FALSE(answered.isMember("QUEST_CHAIN")) << c.what;
    EXPECT_EQ(progressIn(answered, "UPDATE_QUEST", kMessage), -1) << c.what;
  }
}

}  // namespace
