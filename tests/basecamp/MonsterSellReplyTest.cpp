// The local game server's sale answer on its own: what it refuses, and what a sale takes
// out of the kept player record and pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonsterSellReply.h"
#include "PlayerReply.h"

namespace {

// The price key is a parameter because monster rows hold their price under "sell_mon_price" and
// rune rows under "sell_price".
Json::Value row(int seq, const char* priceKey, int price) {
  Json::Value made;
  made["seq"] = seq;
  made[priceKey] = price;
  return made;
}

// Starting from an array value makes an empty `values` give [] and not null, so a body can name a
// list that holds nothing.
Json::Value seqs(const std::vector<int>& values) {
  Json::Value list(Json::arrayValue);
  for (int value : values) list.append(value);
  return list;
}

Json::Value body(const std::vector<int>& monsters, const std::vector<int>& runes) {
  Json::Value made;
  made["mon_list"] = seqs(monsters);
  made["rune_list"] = seqs(runes);
  return made;
}

std::vector<int> seqsOf(const Json::Value& rows) {
  std::vector<int> found;
  for (const Json::Value& one : rows) found.push_back(one["seq"].asInt());
  return found;
}

class MonsterSellReplyTest : public ::testing::Test {
 protected:
  // Monsters 1 to 3 sell at 10, 20 and 30 gold and 3 is locked. Runes 7 and 8 sell at 700 and 800.
  // Rune 9 is marked deleted but still has its row.
  void SetUp() override {
    Json::Value login;
    login["RESULT"]["state"] = 0;
    login["USR"]["gold"] = 1000;
    for (int seq : {1, 2, 3}) login["USR_MON"].append(row(seq, "sell_mon_price", 10 * seq));
    Json::Value lock;
    lock["seq"] = 3;
    login["USR_MON_LOCK"].append(lock);
    for (int seq : {7, 8}) login["USR_RUNE"].append(row(seq, "sell_price", 100 * seq));
    // Index 1 is rune 8, since the loop above appended 7 first.
    login["USR_RUNE"][1]["equip_yn"] = 1;
    Json::Value gone = row(9, "sell_price", 900);
    gone["del_yn"] = 1;
    login["USR_RUNE"].append(gone);
    player_.setSampleLogin(login);
    player_.answer("/login", login);
    sample_["RESULT"]["state"] = 0;
  }
  // Calls in one test share `player_`, so a sale changes what the next call finds.
  Json::Value sell(const Json::Value& request) {
    return MonsterSellReply::answer("/monsterSell", request, sample_, player_);
  }

  PlayerReply player_;
  Json::Value sample_;
};

// Each body breaks one rule. In {1, 3} a sellable monster stands beside a locked one, and the
// whole request is refused.
TEST_F(MonsterSellReplyTest, RefusesWhatThePlayerCannotSellAndKeepsTheRecord) {
  const struct {
    Json::Value request;
    const char* reason;
  } cases[] = {
      {body({}, {}), "nothing to sell"},     {body({4}, {}), "no such monster"},
      {body({1, 1}, {}), "no such monster"}, {body({1, 3}, {}), "locked monster"},
      {body({}, {8}), "fitted rune"},        {body({}, {9}), "no such rune"},
  };
  for (const auto& c : cases) {
    const Json::Value reply = sell(c.request);
    EXPECT_EQ(reply["RESULT"]["state"].asInt(), MonsterSellReply::kRefusedState) << c.reason;
    EXPECT_EQ(reply["RESULT"]["err_msg"].asString(), c.reason);
  }
  // Monster 1 stood in two refused bodies, so a sale carried out piece by piece would show here as
  // a missing row or extra gold.
  EXPECT_EQ(seqsOf(player_.member("USR_MON")), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(player_.member("USR")["gold"].asInt(), 1000);
  // Other paths, failing samples and a body without either list pass as they are.
  EXPECT_EQ(sell(Json::Value(Json::objectValue)), sample_);
  // Monster 1 could be sold, so only the path keeps this body from being a sale.
  EXPECT_EQ(MonsterSellReply::answer("/monsterLock", body({1}, {}), sample_, player_), sample_);
  Json::Value failing;
  failing["RESULT"]["state"] = 5;
  EXPECT_EQ(MonsterSellReply::answer("/monsterSell", body({1}, {}), failing, player_), failing);
}

// The updates follow the order of the request, 2 before 1.
TEST_F(MonsterSellReplyTest, ASaleDeletesTheItemsFromTheRecordAndPaysThem) {
  const Json::Value reply = sell(body({2, 1}, {7}));
  ASSERT_EQ(reply["RESULT"]["state"].asInt(), 0);
  EXPECT_EQ(reply["USR"]["gold"].asInt(), 1000 + 20 + 10 + 700);
  EXPECT_EQ(seqsOf(reply["UPDATE_MONSTER"]), (std::vector<int>{2, 1}));
  EXPECT_TRUE(reply["UPDATE_MONSTER"][0]["del_yn"].asBool());
  EXPECT_EQ(seqsOf(reply["UPDATE_RUNE"]), (std::vector<int>{7}));
  EXPECT_EQ(reply["UPDATE_RUNE"][0]["del_yn"].asInt(), 1);
  EXPECT_EQ(seqsOf(player_.member("USR_MON")), (std::vector<int>{3}));
  // Only the sold rune 7 leaves the record; rune 9, deleted before the login, keeps its row.
  EXPECT_EQ(seqsOf(player_.member("USR_RUNE")), (std::vector<int>{8, 9}));
  EXPECT_EQ(player_.member("USR")["gold"].asInt(), 1730);
  // Sold once, gone: the same sale again is refused.
  EXPECT_EQ(sell(body({2}, {}))["RESULT"]["err_msg"].asString(), "no such monster");
}

}  // namespace
