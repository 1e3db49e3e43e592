// What every request carries: its path, the common fields, the fields added for its
// id, the caller's parameters, the state cleared and the values noted before it
// goes, all checked against what the local game server received.
#include <array>
#include <set>
#include <string>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/ServerAddress.h"

namespace networktest {
namespace {

constexpr int kTimeOffset = 9;
// The session id and the password hold only letters, digits and hyphens, which URL-encoding leaves
// alone, so they can be compared with what arrives character by character. The comparison covers
// the whole text, so a value cut short on its way fails.
const char* const kSessionId = "session-0123456789-abcdefghij-0123456789-abcdefghij-tail";
const char* const kPassword = "pw-0123456789-0123456789-0123456789-0123456789-0123456789";
const char* const kDeviceToken = "push-token-42";

class RequestBuildingTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    GameData* data = GameData::sharedDirector();
    data->userInfo.session_id = kSessionId;
    // Only the first two of the three pages filled below count, so the page named "hidden" must
    // not appear in a party request.
    data->userInfo.party_cnt = 2;
    data->userInfo.select_party = 1;
    data->userInfo.gold = 777;
    data->partyInfo.pages[0] = {"First", {11, 12, 13, 14}};
    // The zeros stand for places without a monster. They are expected to arrive as zeros rather
    // than being dropped.
    data->partyInfo.pages[1] = {"Zweite Seite", {21, 0, 23, 0}};
    data->partyInfo.pages[2] = {"hidden", {31, 32, 33, 34}};
    // Each number tells both its deck and its place: deck 2, place 3 holds 100 * 3 + 3 = 303. A
    // request that takes the wrong deck or swaps two places therefore cannot match.
    for (int deck = 0; deck < PartyInfo::kDeckCount; ++deck) {
      for (int place = 0; place < PartyData2::kPlaceCount; ++place) {
        data->partyInfo.decks[deck].monsters[place] = 100 * (deck + 1) + place;
      }
    }
    data->dungeonNo = 42;
    data->setDeviceToken(kDeviceToken);
    NetworkManager::sharedDirector()->pendingNickname = "Nick Name";
    auto* stored = engine::UserDefault::getInstance();
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), 777);
    // Language 2 is the one expected to arrive as "jp" in the "locale" field.
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_Language), 2);
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_PushAlarm), 1);
    // The value -1 means that no battle request is pending. The tests expect it for requests that
    // are not kept for a retry, and again after a successful reply.
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkMessage), -1);
    GameData::setAccountPassword(kPassword);
    engine::StandInActivity::getInstance()->setIntAnswer("getTimeOffset", kTimeOffset);
  }

  // The server answers every path with a bare success, so replies change nothing.
  void answerEverythingWithSuccess() {
    Json::Value success;
    success["RESULT"]["state"] = 0;
    for (int id = 0; id < Request_Count; ++id) server_.setReply(RequestPath[id], success);
  }

  // With nothing received, this fails the test and returns an empty record, because calling back()
  // on an empty list is undefined. The record is returned by value, so it stays usable after the
  // local list is gone.
  GameServer::Received lastReceived() {
    const auto all = server_.received();
    EXPECT_FALSE(all.empty());
    return all.empty() ? GameServer::Received() : all.back();
  }

  // Covers a text, a number, a boolean, an array and an object, since the encoding treats texts at
  // the top level differently from nested ones. Both nested texts contain a space, which would
  // show if they were encoded too.
  static Json::Value callerParameters() {
    Json::Value parameters;
    parameters["text"] = "a b&c/ü";
    parameters["count"] = 5;
    parameters["flag"] = true;
    parameters["list"].append("x y&z");
    parameters["list"].append(1);
    parameters["object"]["inner"] = "v w";
    return parameters;
  }
};

// Repeats the formula of SetUp under the names used in requests, with place 0 as the leader. Deck
// 1 gives mon_leader 200, then mon_1 to mon_4 as 201 to 204.
Json::Value deckFields(int deck) {
  Json::Value fields;
  const char* const keys[] = {"mon_leader", "mon_1", "mon_2", "mon_3", "mon_4"};
  for (int place = 0; place < 5; ++place) fields[keys[place]] = 100 * (deck + 1) + place;
  return fields;
}

// A page has four places where a deck has five, so there is no "mon_4" here. The sequence number
// is the page's index, counted from 0.
Json::Value page(int seq, const char* name, const std::array<int, 4>& monsters) {
  Json::Value entry;
  entry["seq"] = seq;
  entry["party_nm"] = name;
  const char* const keys[] = {"mon_leader", "mon_1", "mon_2", "mon_3"};
  for (int place = 0; place < 4; ++place) entry[keys[place]] = monsters[place];
  return entry;
}

// The fields the manager adds for `id`, as they should arrive.
Json::Value expectedAdditions(int id) {
  // Starting from an object means that an id without additions yields an empty object instead of
  // null.
  Json::Value added(Json::objectValue);
  switch (id) {
    case Request_Version:
    case Request_Welcome:
      // The session id must arrive empty for these ids although SetUp has stored one.
      added["session_id"] = "";
      break;
    case Request_Login:
      added["session_id"] = "";
      // Login is the one id that expects "pwd"; for the others the test checks that the key is
      // absent.
      added["pwd"] = kPassword;
      break;
    case Request_PartySetting:
      added["select_party"] = 1;
      added["party"].append(page(0, "First", {11, 12, 13, 14}));
      added["party"].append(page(1, "Zweite Seite", {21, 0, 23, 0}));
      break;
    case Request_DungeonEnt:
    case Request_DungeonClear:
    case Request_SpDungeonEnt:
    case Request_SpDungeonClear:
      added["dungeon_no"] = 42;
      break;
    case Request_Nickname:
      // The space arrives as a space. A text the manager adds itself is not URL-encoded, unlike a
      // top-level text from the caller.
      added["nickname"] = "Nick Name";
      break;
    case Request_ArenaTeam:
      // The three team requests differ only in the deck they read: 0 for the arena, 1 for the
      // guild match and 2 for the tower. The tower's leader is therefore 300.
      added = deckFields(0);
      break;
    case Request_TowerEnt:
      added = deckFields(2);
      break;
    case Request_GuildMatchTeam:
      added = deckFields(1);
      break;
    default:
      break;
  }
  return added;
}

// Runs through the whole range of ids on one connection to the local server, so each round depends
// on the previous one having finished and having left no pending battle request behind.
TEST_F(RequestBuildingTest, EveryRequestIdCarriesItsPathCommonFieldsAdditionsAndParameters) {
  answerEverythingWithSuccess();
  // These are the keys that only some ids add. The session id is missing from the set because
  // every request carries it, and it is checked on its own.
  const std::set<std::string> addedKeys = {"pwd",      "select_party", "party", "dungeon_no",
                                           "nickname", "mon_leader",   "mon_1", "mon_2",
                                           "mon_3",    "mon_4"};
  for (int id = 0; id < Request_Count; ++id) {
    SCOPED_TRACE(RequestPath[id]);
    const size_t before = server_.received().size();
    const bool pending = isPendingBattleRequest(id);
    // The sub value 7 differs from the 0 expected in the callback, so a value that did come back
    // would be noticed.
    NetworkManager::sharedDirector()->Send_Data(id, 7, callerParameters());
    // The pending battle request is stored before anything travels.
    EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), pending ? id : -1);
    ASSERT_TRUE(waitForOutcome(scene_->callbacks.size(), scene_->networkErrors));
    // Exactly one request may arrive for each id. The check stops the test on failure, since
    // everything below reads the last request and would otherwise judge an older one.
    ASSERT_EQ(server_.received().size(), before + 1);
    const GameServer::Received got = lastReceived();
    ASSERT_TRUE(got.decoded) << got.body;

    EXPECT_EQ(got.path, RequestPath[id]);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(got.body.rfind("data=", 0), 0u);
    // The five characters of "data=" are skipped, because the manager keeps the body without that
    // prefix.
    EXPECT_EQ(got.body.substr(5), NetworkManager::sharedDirector()->lastNetworkBody);
    const Json::Value& data = got.data;
    EXPECT_EQ(data["os"], 2);
    EXPECT_EQ(data["market"], "google");
    EXPECT_EQ(data["pgm_ver"], GameUtil::getPgmVer());
    EXPECT_EQ(data["account"], 777);
    EXPECT_EQ(data["device_token"], kDeviceToken);
    EXPECT_EQ(data["locale"], "jp");
    EXPECT_EQ(data["push_yn"], 1);
    EXPECT_EQ(data["time_offset"], kTimeOffset);

    const Json::Value added = expectedAdditions(id);
    // An empty session id expected for this id takes precedence; all other ids must carry the
    // stored one.
    EXPECT_EQ(data["session_id"],
              added.isMember("session_id") ? added["session_id"] : Json::Value(kSessionId));
    for (const std::string& key : addedKeys) {
      if (added.isMember(key)) {
        EXPECT_EQ(data[key], added[key]) << key;
      } else {
        // A field that belongs to another id must be absent, not merely empty. An arena team
        // request, for example, may not contain "dungeon_no".
        EXPECT_FALSE(data.isMember(key)) << key;
      }
    }

    // Texts at the top level are URL-encoded; numbers, booleans, and texts inside
    // arrays and objects travel as they are.
    EXPECT_EQ(data["text"], "a%20b%26c%2f%c3%bc");
    EXPECT_EQ(data["count"], 5);
    EXPECT_EQ(data["flag"], true);
    EXPECT_EQ(data["list"][0], "x y&z");
    EXPECT_EQ(data["list"][1], 1);
    EXPECT_EQ(data["object"]["inner"], "v w");
    EXPECT_FALSE(data.isMember("retry_yn"));

    // The reply finds its request again by "URL"; the sub value never comes back.
    ASSERT_FALSE(scene_->callbacks.empty());
    EXPECT_EQ(scene_->callbacks.back().requestId, id);
    EXPECT_EQ(scene_->callbacks.back().subId, 0);
    // The successful reply has removed the pending mark. The next round needs this, as an id that
    // is not a battle request expects -1 right after sending.
    EXPECT_EQ(storedInteger(UserDefaultKey_RetryNetworkMessage, 0), -1);
  }
  EXPECT_EQ(scene_->networkErrors, 0);
}

TEST_F(RequestBuildingTest, TheAddressIsTheBuiltInOneUntilTheVersionReplyNamesOne) {
  NetworkManager* manager = NetworkManager::sharedDirector();
  GameData::sharedDirector()->versionInfo.request_addr.clear();
  // The host is static state that outlives this test, so it is kept here and put back at the end.
  const std::string builtInHost = ServerAddress::host();
  ServerAddress::setHost("game.example.invalid");
  // With only a host set, the scheme and the port come from the built-in address.
  EXPECT_EQ(manager->requestUrl(Request_Login), "https://game.example.invalid:31000/login");
  EXPECT_EQ(manager->requestUrl(Request_Version), "https://game.example.invalid:31000/version");

  // The announced address is taken whole: no port is added.
  GameData::sharedDirector()->versionInfo.request_addr = "https://api.example.invalid";
  EXPECT_EQ(manager->requestUrl(Request_Login), "https://api.example.invalid/login");
  // Request_Count is one past the last id and -1 is below the first. Both give an empty address
  // instead of reading outside the path table.
  EXPECT_EQ(manager->requestUrl(Request_Count), "");
  EXPECT_EQ(manager->requestUrl(-1), "");

  // A whole address may stand in for the built-in one, e.g. a local server.
  GameData::sharedDirector()->versionInfo.request_addr.clear();
  ServerAddress::setBuiltInOverride("http://127.0.0.1:5000");
  EXPECT_EQ(manager->requestUrl(Request_Version), "http://127.0.0.1:5000/version");
  ServerAddress::setHost(builtInHost);
}

TEST_F(RequestBuildingTest, CallerParametersWinAndEmptyValuesAreSentAsTheyAre) {
  answerEverythingWithSuccess();
  GameData* data = GameData::sharedDirector();

  Json::Value overrides;
  // Both keys are common fields that the manager fills in by itself, so the caller's values have
  // to replace them.
  overrides["session_id"] = "mine";
  overrides["os"] = 7;
  ASSERT_TRUE(sendAndWait(Request_Option, overrides));
  EXPECT_EQ(lastReceived().data["session_id"], "mine");
  EXPECT_EQ(lastReceived().data["os"], 7);

  // Without a token the field is left out; without pages the list is empty.
  data->setDeviceToken("");
  data->userInfo.party_cnt = 0;
  ASSERT_TRUE(sendAndWait(Request_PartySetting));
  EXPECT_FALSE(lastReceived().data.isMember("device_token"));
  // An empty array differs from null, so the field must be present even when there is nothing to
  // list.
  EXPECT_EQ(lastReceived().data["party"], Json::Value(Json::arrayValue));

  // A page count beyond the pages there are sends the pages there are.
  data->userInfo.party_cnt = 1000;
  ASSERT_TRUE(sendAndWait(Request_PartySetting));
  EXPECT_EQ(lastReceived().data["party"].size(), static_cast<unsigned>(PartyInfo::kPageCount));

  // An unknown language is sent as the first one.
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_Language), 17);
  ASSERT_TRUE(sendAndWait(Request_Option));
  EXPECT_EQ(lastReceived().data["locale"], "ko");
}

TEST_F(RequestBuildingTest, ReplyStateIsClearedBeforeTheRequestGoes) {
  answerEverythingWithSuccess();
  GameData* data = GameData::sharedDirector();
  // Each case dirties some state with fill, and cleared tells whether sending that request has
  // reset it.
  struct Case {
    int requestId;
    std::function<void()> fill;
    std::function<bool()> cleared;
  };
  // The lambdas hold the local data pointer by reference, which is valid because the table is used
  // only inside this test.
  const Case cases[] = {
      {Request_ArenaBattleSearch, [&] { data->arenaBattleEnemies[5].account = 5; },
       [&] { return data->arenaBattleEnemies.empty(); }},
      {Request_ArenaBattleRefresh, [&] { data->arenaBattleEnemies[5].account = 5; },
       [&] { return data->arenaBattleEnemies.empty(); }},
      {Request_ArenaBattleEnt,
       [&] {
         data->arenaBattleEnemy.account = 5;
         data->arenaBattleEnemy.party_nm = "team";
         data->arenaBattleEnemy.monsters[4].monID = 101;
       },
       [&] {
         return data->arenaBattleEnemy.account == 0 && data->arenaBattleEnemy.party_nm.empty() &&
                data->arenaBattleEnemy.monsters[4].monID == 0;
       }},
      {Request_TowerReward, [&] { data->raidBoxReward["x"] = 1; },
       [&] { return data->raidBoxReward.isNull(); }},
      {Request_RaidReward, [&] { data->raidBoxReward["x"] = 1; },
       [&] { return data->raidBoxReward.isNull(); }},
      {Request_RunePack, [&] { data->packRewardResult.seq = 3; },
       [&] { return data->packRewardResult.seq == 0; }},
      {Request_PartPack, [&] { data->packRewardResult.reward_value = 3; },
       [&] { return data->packRewardResult.reward_value == 0; }},
      {Request_GuildMatchInfo,
       [&] {
         data->guildSeason["s"] = 1;
         data->guildSeasonRecvTime = 9;
         data->guildMatchInfo["i"] = 1;
         data->guildMatchResult["r"] = 1;
         data->guildSeasonRecord["r"] = 1;
         data->guildMemberRank["r"] = 1;
         data->guildMatchEnemies[3].account = 3;
         data->guildMatchEnemy.account = 3;
       },
       [&] {
         return data->guildSeason.isNull() && data->guildSeasonRecvTime == 0 &&
                data->guildMatchInfo.isNull() && data->guildMatchResult.isNull() &&
                data->guildSeasonRecord.isNull() && data->guildMemberRank.isNull() &&
                data->guildMatchEnemies.empty() && data->guildMatchEnemy.account == 0;
       }},
      {Request_GuildMatchEnt, [&] { data->guildMatchEnemy.enemy_nickname = "x"; },
       [&] { return data->guildMatchEnemy.enemy_nickname.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RequestPath[c.requestId]);
    c.fill();
    NetworkManager::sharedDirector()->Send_Data(c.requestId, 0, Json::Value());
    // Checked before waiting for the reply, so the clearing is seen to happen while sending and
    // not while the reply is handled.
    EXPECT_TRUE(c.cleared());
    ASSERT_TRUE(waitForOutcome(scene_->callbacks.size(), scene_->networkErrors));
  }
  // Another request leaves the arena opponents alone.
  data->arenaBattleEnemies[5].account = 5;
  NetworkManager::sharedDirector()->Send_Data(Request_ArenaRank, 0, Json::Value());
  EXPECT_EQ(data->arenaBattleEnemies.size(), 1u);
}

TEST_F(RequestBuildingTest, TheCapsuleMachineAndTheGoldBeforeAreNotedForEveryRequest) {
  // Rare, social, coupon and evolution capsules map to machines 0 to 3, and a tenfold draw shares
  // the machine of the single one. Other requests give -1, which must also overwrite the 3 left by
  // the case before.
  const std::pair<int, int> cases[] = {
      {Request_CapsuleRare, 0},     {Request_CapsuleRare10, 0}, {Request_CapsuleSocial, 1},
      {Request_CapsuleSocial10, 1}, {Request_CapsuleCoupon, 2}, {Request_CapsuleEvo, 3},
      {Request_CapsuleEvo10, 3},    {Request_CapsuleAttr, -1},  {Request_Login, -1},
  };
  GameData* data = GameData::sharedDirector();
  for (const auto& [requestId, machine] : cases) {
    SCOPED_TRACE(RequestPath[requestId]);
    // The amount differs for every id, so a note left over from an earlier request cannot pass for
    // the current one.
    data->userInfo.gold = 1000 + requestId;
    NetworkManager::sharedDirector()->Send_Data(requestId, 0, Json::Value());
    EXPECT_EQ(data->capsuleMachine, machine);
    EXPECT_EQ(data->goldBeforeRequest, 1000 + requestId);
    ASSERT_TRUE(waitForOutcome(scene_->callbacks.size(), scene_->networkErrors));
  }
}

TEST_F(RequestBuildingTest, AnUnknownRequestIdSendsNothing) {
  // The cast gives the list a single element type, without which the loop would not compile.
  for (int id : {-1, static_cast<int>(Request_Count), 1000}) {
    NetworkManager::sharedDirector()->Send_Data(id, 0, Json::Value());
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0) << id;
  }
}

}  // namespace
}  // namespace networktest
