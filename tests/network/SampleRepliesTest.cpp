// The local game server's sample data answers every request the game sends, and each
// answer is a reply the game stores whole.
#include <map>
#include <set>
#include <string>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"

namespace networktest {
namespace {

class SampleRepliesTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    ASSERT_TRUE(test::FixtureTables::load());
  }
};

TEST_F(SampleRepliesTest, EveryRequestHasASampleReplyAndNoOtherPathHasOne) {
  std::set<std::string> paths;
  for (int id = 0; id < Request_Count; ++id) paths.insert(RequestPath[id]);
  const auto served = server_.replyPaths();
  EXPECT_EQ(std::set<std::string>(served.begin(), served.end()), paths);
}

TEST_F(SampleRepliesTest, EveryRequestIsAnsweredWithAReplyThatSucceeds) {
  // The sample replies as they stand: the server's guild would refuse body-less requests.
  server_.keepGuild(false);
  // The arena enters only the opponents and defence records its samples hold.
  std::map<int, Json::Value> bodies;
  bodies[Request_ArenaBattleEnt]["enemy_account"] = 30003;
  bodies[Request_ArenaRevengeEnt]["enemy_account"] = 40004;
  // The deck battle registers only a deck of the offers of "/deckBattleMon", asked before.
  Json::Value& deck = bodies[Request_DeckBattleParty];
  deck["mon_3"] = 101;
  deck["mon_2"] = 102;
  deck["mon_1"] = 103;
  deck["mon_leader"] = 201;
  for (int id = 0; id < Request_Count; ++id) {
    SCOPED_TRACE(RequestPath[id]);
    const size_t callbacks = scene_->callbacks.size();
    const auto body = bodies.find(id);
    ASSERT_TRUE(sendAndWait(id, body == bodies.end() ? Json::Value() : body->second));
    ASSERT_EQ(scene_->callbacks.size(), callbacks + 1);
    EXPECT_EQ(scene_->callbacks.back().requestId, id);
    EXPECT_EQ(scene_->callbacks.back().result, 0);
    // The version reply names this server, so every later request comes back here.
    EXPECT_EQ(GameData::sharedDirector()->versionInfo.request_addr, server_.address());
  }
  EXPECT_EQ(scene_->networkErrors, 0);
  EXPECT_EQ(server_.received().size(), static_cast<size_t>(Request_Count));
}

TEST_F(SampleRepliesTest, TheLoginReplyFillsThePlayerAndTheirMonsters) {
  ASSERT_TRUE(sendAndWait(Request_Login));
  const GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->userInfo.getNickname(), "Sample Keeper");
  EXPECT_EQ(data->userInfo.getPartyCount(), 3);
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonsterCount(), 6);
  EXPECT_EQ(data->partyInfo.pages[0].party_nm, "Main");
  EXPECT_EQ(data->quellmarkDataInfo.guild_create_price, 300);
  EXPECT_EQ(data->specialDungeonInfo.areas.size(), 1u);
  EXPECT_TRUE(MonsterManager::sharedDirector()->getMonster(1)->locked);
}

// Later replies carry the logged-in player, not the sample one: what a reply changes
// of the sample player is changed, the rest stays the player's own.
TEST_F(SampleRepliesTest, LaterRepliesKeepToThePlayerTheServerLoggedIn) {
  Json::Value login = server_.sampleReply("/login");
  login["USR"]["nickname"] = "Other Keeper";
  login["USR"]["new_f_cnt"] = 12;
  login["USR_QUEST"].resize(1);
  server_.setReply("/login", login);
  ASSERT_TRUE(sendAndWait(Request_Login));

  ASSERT_TRUE(sendAndWait(Request_UnityAdsCompleted));
  const GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->userInfo.getNickname(), "Other Keeper");
  EXPECT_EQ(data->newFriendRequestCount, 12);
  EXPECT_EQ(data->userInfo.getGold(), 53000) << "the video's reward";
  EXPECT_EQ(data->userInfo.getUnityAdsRewardSequence(), 2);

  ASSERT_TRUE(sendAndWait(Request_QuestList));
  EXPECT_EQ(data->questInfo.questList.size(), 1u);

  // What a reply changed stays changed: a refill bought with gems later keeps the
  // video's gold, and a second refill is charged from the gems the first one left.
  const int gems = data->userInfo.getGem();
  Json::Value refill;
  refill["price_cd"] = "price_stamina";
  ASSERT_TRUE(sendAndWait(Request_BuyItem, refill));
  const int afterFirst = data->userInfo.getGem();
  EXPECT_LT(afterFirst, gems);
  EXPECT_EQ(data->userInfo.getGold(), 53000);
  ASSERT_TRUE(sendAndWait(Request_BuyItem, refill));
  EXPECT_LT(data->userInfo.getGem(), afterFirst);

  // A failed login leaves the player the server keeps to.
  server_.setReply("/login", Json::Value());
  ASSERT_TRUE(sendAndWait(Request_Login));
  ASSERT_TRUE(sendAndWait(Request_UnityAdsCompleted));
  EXPECT_EQ(data->userInfo.getNickname(), "Other Keeper");
}

TEST_F(SampleRepliesTest, AnUnknownPathGetsAFailedResult) {
  const size_t callbacks = scene_->callbacks.size();
  server_.setReply("/login", Json::Value());  // the server knows the path no more
  ASSERT_TRUE(sendAndWait(Request_Login));
  ASSERT_EQ(scene_->callbacks.size(), callbacks + 1);
  EXPECT_EQ(scene_->callbacks.back().result, GameServer::kUnknownRequestState);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkErrMsg, "unknown request");
}

}  // namespace
}  // namespace networktest
