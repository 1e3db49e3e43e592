// How a reply is stored and handed back: the order of its members, the server state
// that blocks, a failed result, the "URL" lookup, the pending battle request and the
// retry that sends the same request again.
#include <string>
#include <vector>

#include "NetworkTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/LogCapture.h"

namespace networktest {
namespace {

// Delivers prepared replies to NetworkManager, or has the test server answer real requests, and
// checks what ended up in GameData, MonsterManager and UserDefault and what the scene was told. A
// reply ends in one of two ways, a callback with request id and result or a network error, and
// scene_ records both. NetworkManager and GameData are singletons, so the tests that loop over
// accepted replies clear the player record and the callbacks between them; otherwise an earlier
// reply could pass for a later one.
class ReplyDispatchTest : public NetworkTest {
 protected:
  void SetUp() override {
    // The base fixture goes first. A failed ASSERT in SetUp makes gtest skip the test body, so no
    // test here runs without the fixture tables.
    NetworkTest::SetUp();
    ASSERT_TRUE(test::FixtureTables::load());
  }

  static Json::Value result(int state, const std::string& message = "") {
    Json::Value value;
    value["state"] = state;
    value["err_msg"] = message;
    return value;
  }

  static Json::Value player(int account, int gold) {
    Json::Value usr;
    usr["account"] = account;
    usr["gold"] = gold;
    return usr;
  }

  static Json::Value monsterRow(int seq, int monId) {
    Json::Value row;
    row["seq"] = seq;
    row["mon_id"] = monId;
    row["mon_lv"] = 3;
    return row;
  }

  // The member names of the "[KEY]..." debug lines, in the order they were logged.
  static std::vector<std::string> storedKeys(const test::LogCapture& log) {
    std::vector<std::string> keys;
    for (const std::string& line : log.lines()) {
      // For "[ARENA_RANK]..." the bracket closes at index 11, so 10 characters from index 1 make
      // the name. Lines that do not open with a bracket are other log output and are skipped.
      if (line.size() > 2 && line[0] == '[') keys.push_back(line.substr(1, line.find(']') - 1));
    }
    return keys;
  }
};

// USR, USR_MON and DATA_INFO take effect but leave no "[KEY]" line, so the log shows only the
// members that follow them. In plain byte order ARENA_RANK would come before USR and
// INSERT_MONSTER before USR_MON, and both pairs would break.
TEST_F(ReplyDispatchTest, MembersAreStoredLeadingThreeFirstThenInByteOrder) {
  GameData* data = GameData::sharedDirector();
  data->debugLevel = 1;
  Json::Value reply;
  reply["RESULT"] = result(0);
  // Each pair below only holds when the first member is stored before the second.
  reply["USR"] = player(555, 10);  // before ARENA_RANK, which moves out the player's row
  // Account 555 closes the ranking and is also the account in USR, so its row goes to ownRow and
  // only account 1 stays in rows.
  Json::Value ranking(Json::arrayValue);
  ranking.append(player(1, 0));
  ranking.append(player(555, 0));
  reply["ARENA_RANK"] = ranking;
  reply["USR_MON"].append(monsterRow(1, 101));  // before INSERT_MONSTER: it replaces all
  reply["INSERT_MONSTER"].append(monsterRow(2, 104));
  reply["UPDATE_MONSTER"].append(monsterRow(3, 107));  // before USR_MON_LOCK
  reply["USR_MON_LOCK"].append(Json::Value(Json::objectValue))["seq"] = 3;
  reply["DATA_INFO"]["tower_key_price"] = 4;
  reply["ARENA_USR"]["account"] = 1;  // never read
  reply["UNKNOWN_MEMBER"] = 1;
  data->lockedMonsters = {3};

  test::LogCapture log;
  deliver(reply, "/login");

  EXPECT_EQ(storedKeys(log), (std::vector<std::string>{"ARENA_RANK", "INSERT_MONSTER",
                                                       "UPDATE_MONSTER", "USR_MON_LOCK"}));
  EXPECT_EQ(data->quellmarkDataInfo.tower_key_price, 4);
  EXPECT_EQ(data->arenaRank.rows.size(), 1u);
  EXPECT_EQ(data->arenaRank.ownRow.account, 555);
  MonsterManager* monsters = MonsterManager::sharedDirector();
  // Seq 1 comes from the full list, 2 from the insert and 3 from the update, which adds a monster
  // that is not held yet.
  EXPECT_EQ(monsters->getMonsterCount(), 3);
  ASSERT_NE(monsters->getMonster(3), nullptr);
  EXPECT_TRUE(monsters->getMonster(3)->locked);  // the lock list it read was the old one
  EXPECT_EQ(data->lockedMonsters, std::vector<int>{3});
  ASSERT_EQ(scene_->callbacks.size(), 1u);
  EXPECT_EQ(scene_->callbacks[0].requestId, Request_Login);
  EXPECT_EQ(scene_->callbacks[0].result, 0);
}

// Each case pairs the reply's path with the request the manager holds as current. Without RESULT a
// version reply counts as 0 and the login reply as -1. A refusal keeps the player record out,
// except for guild match info, and there only while currentRequestId names that request too.
TEST_F(ReplyDispatchTest, ResultStatesDecideWhatIsStoredAndTheScreenIsAlwaysCalledBack) {
  struct Case {
    const char* name;
    const char* path;
    int currentRequest;
    bool withResult;
    int state;
    int expectedResult;
    bool stored;
  };
  const Case cases[] = {
      {"success", "/login", Request_Login, true, 0, 0, true},
      {"server refusal", "/login", Request_Login, true, 3, 3, false},
      {"version without result", "/version", Request_Version, false, 0, 0, true},
      {"other reply without result", "/login", Request_Login, false, 0, -1, false},
      {"guild match info stores anyway", "/guildMatchInfo", Request_GuildMatchInfo, true, 3, 3,
       true},
      {"only the current request counts", "/guildMatchInfo", Request_Login, true, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::sharedDirector()->userInfo.Clear();
    NetworkManager::sharedDirector()->currentRequestId = c.currentRequest;
    NetworkManager::sharedDirector()->lastNetworkErrMsg.clear();
    scene_->callbacks.clear();
    Json::Value reply;
    // The text is sent with state 0 as well, where lastNetworkErrMsg must stay empty.
    if (c.withResult) reply["RESULT"] = result(c.state, "no such thing");
    reply["USR"] = player(9, 1234);
    deliver(reply, c.path);

    EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, c.expectedResult);
    EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkErrMsg,
              c.state != 0 ? "no such thing" : "");
    EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, c.stored ? 1234 : 0);
    ASSERT_EQ(scene_->callbacks.size(), 1u);
    EXPECT_EQ(scene_->callbacks[0].requestId, requestIdForPath(c.path));
    EXPECT_EQ(scene_->callbacks[0].subId, 0);
    EXPECT_EQ(scene_->callbacks[0].result, c.expectedResult);
  }
  // A refusal by the server is a result for the callback, not a network error.
  EXPECT_EQ(scene_->networkErrors, 0);
}

// VER_INFO is stored even when its state blocks, and the kept state is checked again for the next
// reply, so RESULT 0 does not help the login. The block ends with the reply that brings state 0,
// whose own members are stored at once: gold goes from 0 to 70 without a further request.
TEST_F(ReplyDispatchTest, ABlockingServerStateStopsEveryReplyUntilAStateZeroArrives) {
  GameData* data = GameData::sharedDirector();
  Json::Value maintenance;
  maintenance["RESULT"] = result(0);
  maintenance["VER_INFO"]["state"] = 9;
  maintenance["VER_INFO"]["notice_err_url"] = "https://notice.example.invalid/fix";
  maintenance["USR"] = player(1, 50);
  deliver(maintenance, "/version");
  EXPECT_EQ(scene_->networkErrors, 1);
  EXPECT_TRUE(scene_->callbacks.empty());
  EXPECT_EQ(data->versionInfo.state, 9);
  EXPECT_EQ(data->versionInfo.notice_err_url, "https://notice.example.invalid/fix");
  EXPECT_EQ(data->userInfo.gold, 0);

  // A later reply without a version record is blocked by the state kept.
  Json::Value later;
  later["RESULT"] = result(0);
  later["USR"] = player(1, 60);
  deliver(later, "/login");
  EXPECT_EQ(scene_->networkErrors, 2);
  EXPECT_TRUE(scene_->callbacks.empty());
  EXPECT_EQ(data->userInfo.gold, 0);

  Json::Value open;
  open["VER_INFO"]["state"] = 0;
  open["USR"] = player(1, 70);
  deliver(open, "/version");
  EXPECT_EQ(scene_->networkErrors, 2);
  ASSERT_EQ(scene_->callbacks.size(), 1u);
  EXPECT_EQ(scene_->callbacks[0].requestId, Request_Version);
  EXPECT_EQ(data->userInfo.gold, 70);
}

// An unknown, missing or non-text URL gives id -1 and changes nothing else: the scene still gets
// its callback, with result and members handled as usual.
TEST_F(ReplyDispatchTest, TheRequestIdComesFromTheReplysUrl) {
  const std::pair<Json::Value, int> cases[] = {
      {Json::Value("/towerList"), Request_TowerList},
      {Json::Value("/guildShopBuy"), Request_GuildShopBuy},
      {Json::Value("/nowhere"), -1},
      {Json::Value(Json::nullValue), -1},  // no "URL"
      {Json::Value(17), -1},
  };
  for (const auto& [url, id] : cases) {
    scene_->callbacks.clear();
    Json::Value reply;
    reply["RESULT"] = result(0);
    reply["USR"] = player(1, 88);
    if (!url.isNull()) reply["URL"] = url;
    GameData::sharedDirector()->userInfo.Clear();
    deliver(reply, "");
    ASSERT_EQ(scene_->callbacks.size(), 1u) << url;
    EXPECT_EQ(scene_->callbacks[0].requestId, id) << url;
    EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, 88) << "members are stored anyway";
  }
}

// An array and a bare string are valid JSON but no reply object, and take the same path as text
// that does not parse. The body cut short holds gold 5 before the cut; the 0 at the end shows that
// nothing is stored from a partial parse.
TEST_F(ReplyDispatchTest, BodiesThatAreNoJsonObjectGoToTheNetworkErrorPath) {
  const char* const bodies[] = {
      "",
      "<html><body>Bad Gateway</body></html>",
      "[1, 2, 3]",
      "\"text\"",
      "{\"RESULT\": {\"state\": 0}, \"USR\": {\"gold\": 5}",           // cut short
      "{\"USR\": {\"nickname\": \"\xff\xfe\"}, \"URL\": \"/login\"}",  // not UTF-8
      "{\"a\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]"
      "]"
      "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
  };
  int errors = 0;
  for (const char* body : bodies) {
    NetworkManager::sharedDirector()->callbackNetwork(body);
    EXPECT_EQ(scene_->networkErrors, ++errors) << body;
  }
  EXPECT_TRUE(scene_->callbacks.empty());
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, 0);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.nickname, "");
}

TEST_F(ReplyDispatchTest, ThePendingBattleRequestEndsOnlyWithItsOwnReply) {
  // Never set, it reads 0: the first "/version" reply clears it.
  Json::Value version;
  version["VER_INFO"]["state"] = 0;
  deliver(version, "/version");
  // The default passed is 0, so -1 proves that the entry was written and is not just absent.
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), -1);

  auto* stored = engine::UserDefault::getInstance();
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkMessage),
                           Request_DungeonEnt);
  stored->setStringForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkData), "{}");
  Json::Value other;
  other["RESULT"] = result(0);
  deliver(other, "/login");
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), Request_DungeonEnt);

  // Its reply ends it even when the server refused.
  Json::Value refused;
  refused["RESULT"] = result(5, "not enough stamina");
  deliver(refused, "/dungeonEnt");
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), -1);
  EXPECT_EQ(storedText(UserDefaultKey_RetryNetworkData), "");
}

// Three sends of one request: a server error, an HTML page, then a proper answer. Each failure
// adds a network error and no callback. The pending entry in UserDefault is still there after the
// first failure and gone once the answer has arrived.
TEST_F(ReplyDispatchTest, ARetryResendsTheSameRequestMarkedAsARetry) {
  Json::Value parameters;
  parameters["area_no"] = 3;
  parameters["memo"] = "a b";
  server_.failNext(GameServer::Fault::ServerError);
  ASSERT_TRUE(sendAndWait(Request_DungeonEnt, parameters));
  EXPECT_EQ(scene_->networkErrors, 1);
  EXPECT_TRUE(scene_->callbacks.empty());
  // The failure keeps the pending battle request, so the popup offers the retry.
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), Request_DungeonEnt);
  // Stored without retry_yn, just as the caller passed them; the mark first appears in what
  // Retry_Send_Data() sends.
  EXPECT_EQ(parse(storedText(UserDefaultKey_RetryNetworkData)), parameters);

  server_.failNext(GameServer::Fault::HtmlPage);
  NetworkManager::sharedDirector()->Retry_Send_Data();
  // The arguments match the callbacks and errors counted before this send, 0 and 1; the HTML page
  // raises the errors to 2 for the next wait.
  ASSERT_TRUE(waitForOutcome(0, 1));
  NetworkManager::sharedDirector()->Retry_Send_Data();
  ASSERT_TRUE(waitForOutcome(0, 2));

  const auto received = server_.received();
  ASSERT_EQ(received.size(), 3u);
  for (const auto& request : received) EXPECT_EQ(request.path, "/dungeonEnt");
  EXPECT_FALSE(received[0].data.isMember("retry_yn"));
  // Built from the first request as received, so that the mark is the only difference allowed, and
  // the second retry may not differ from the first.
  Json::Value expected = received[0].data;
  expected["retry_yn"] = 1;
  EXPECT_EQ(received[1].data, expected);
  EXPECT_EQ(received[2].data, expected);
  EXPECT_EQ(NetworkManager::sharedDirector()->currentParams["retry_yn"], 1);

  ASSERT_EQ(scene_->callbacks.size(), 1u);
  EXPECT_EQ(scene_->callbacks[0].requestId, Request_DungeonEnt);
  EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), -1);
}

TEST_F(ReplyDispatchTest, WithoutARunningSceneTheReplyIsStoredAndTheCallbackDropped) {
  // Held off the stage, so that it can still be asked whether it was called.
  engine::RefPtr<RecordingScene> offStage = scene_;
  // The director lets go of its scene here; the extra reference in offStage keeps the object alive
  // for the last check.
  engine::Director::getInstance()->resetForTesting();
  test::LogCapture log;
  Json::Value reply;
  reply["RESULT"] = result(0);
  reply["USR"] = player(1, 42);
  deliver(reply, "/login");
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, 42);
  EXPECT_TRUE(log.contains("pScene is NULL 2"));
  EXPECT_TRUE(offStage->callbacks.empty());
}

}  // namespace
}  // namespace networktest
