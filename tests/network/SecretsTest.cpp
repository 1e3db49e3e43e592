// Secrets stay secret: the password, session id, receipts, tokens and keys travel to
// the server but never into a log line or the stored settings, and the password
// never travels unencrypted beyond this device.
#include <string>
#include <vector>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/UserDefault.h"
#include "network/LogSafeJson.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/ServerAddress.h"
#include "support/LogCapture.h"

namespace networktest {
namespace {

// The first eight characters of each secret are searched for as well, so they must not occur in
// ordinary log text. The hyphen in "device-t" keeps it apart from the field name "device_token"
// and the label "deviceToken:".
const char* const kPassword = "hunter2-password-value";
const char* const kToken = "device-token-value-9876";
const char* const kReceipt = "store-receipt-value-5555";

// The tests plant recognisable secrets in the settings, the requests and the replies, let the
// manager work while a LogCapture listens, and then search the log or the stored settings for
// them.
class SecretsTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    GameData::sharedDirector()->debugLevel = 1;
    GameData::setAccountPassword(kPassword);
    GameData::sharedDirector()->setDeviceToken(kToken);
  }

  // Looks for each secret whole and for its first eight characters, so a log line that shortens a
  // secret is caught too.
  static void expectNoSecretIn(const test::LogCapture& log,
                               const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
      EXPECT_FALSE(log.mentions(secret)) << secret;
      // Not even a telling part of it.
      EXPECT_FALSE(log.mentions(secret.substr(0, 8))) << secret;
    }
  }
};

TEST_F(SecretsTest, DebugLogsOfRequestsAndRepliesCarryNoSecret) {
  // Starting from the sample reply keeps the login valid, and only the secret members are replaced
  // or added.
  Json::Value reply = server_.sampleReply("/login");
  reply["USR"]["pwd"] = "reply-password-value";
  reply["USR"]["session_id"] = "reply-session-value-1234";
  reply["ACCOUNT"]["pwd"] = "linked-password-value";
  server_.setReply("/login", reply);
  Json::Value version = server_.sampleReply("/version");
  version["VER_INFO"]["access_key"] = "access-key-value-0000";
  version["VER_INFO"]["secret_key"] = "secret-key-value-1111";
  server_.setReply("/version", version);

  // The capture begins after the replies are prepared and before the first request, so it covers
  // all three exchanges.
  test::LogCapture log;
  ASSERT_TRUE(sendAndWait(Request_Version));
  // The order matters: the purchase must carry the session id from this login reply, and the
  // checks below find the requests by position, with version at 0, login at 1 and purchase at 2.
  ASSERT_TRUE(sendAndWait(Request_Login));
  Json::Value purchase;
  purchase["product_id"] = "gem_pack_1";
  purchase["receipt"] = kReceipt;
  ASSERT_TRUE(sendAndWait(Request_BuyInapp, purchase));
  ASSERT_EQ(scene_->callbacks.size(), 3u);

  // The server got them, and the logs show that there was something.
  const auto received = server_.received();
  EXPECT_EQ(received[1].data["pwd"], kPassword);
  EXPECT_EQ(received[1].data["device_token"], kToken);
  EXPECT_EQ(received[2].data["session_id"], "reply-session-value-1234");
  EXPECT_EQ(received[2].data["receipt"], kReceipt);
  EXPECT_TRUE(log.mentions("\"pwd\" : \"<hidden>\""));
  EXPECT_TRUE(log.mentions("deviceToken:"));
  expectNoSecretIn(log,
                   {kPassword, kToken, kReceipt, "reply-password-value", "reply-session-value-1234",
                    "linked-password-value", "access-key-value-0000", "secret-key-value-1111"});
}

TEST_F(SecretsTest, AFailedReplyLogsNoSecretEither) {
  Json::Value refused;
  refused["RESULT"]["state"] = 4;
  refused["USR"]["pwd"] = "refused-password-value";
  refused["USR"]["session_id"] = "refused-session-value";
  test::LogCapture log;
  deliver(refused, "/login");
  // Text that does not parse gives no members to hide, so the password must be kept out of the log
  // in another way than for a complete reply.
  NetworkManager::sharedDirector()->callbackNetwork(
      "{\"USR\": {\"pwd\": \"broken-password-value\"");  // cut short
  EXPECT_TRUE(log.mentions("lastNetworkResult not equal 0 [USR]"));
  expectNoSecretIn(log,
                   {"refused-password-value", "refused-session-value", "broken-password-value"});
}

TEST_F(SecretsTest, ThePendingBattleRequestIsStoredWithoutSecrets) {
  Json::Value parameters;
  parameters["dungeon_no"] = 3;
  // The token sits one level down, so hiding only the top-level members would not be enough.
  parameters["battle"]["token"] = "nested-token-value";
  NetworkManager::sharedDirector()->Send_Data(Request_DungeonClear, 0, parameters);
  // Read right after sending, while the request is still pending.
  const std::string stored = storedText(UserDefaultKey_RetryNetworkData);
  EXPECT_EQ(stored.find("nested-token-value"), std::string::npos);
  // What is stored remains readable JSON and keeps the caller's dungeon number; only the secret is
  // left out.
  EXPECT_EQ(parse(stored)["dungeon_no"], 3);
  ASSERT_TRUE(waitForOutcome(0, 0));
}

TEST_F(SecretsTest, ThePasswordIsRefusedOverPlainHttpBeyondLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // HTTPS is accepted for any host and in any letter case, plain HTTP only for loopback, which
  // includes the whole 127 range, localhost and the IPv6 form. The refused hosts show that the
  // real host decides: one only begins like a loopback address, another has it as the user name
  // before the @. Another scheme, a missing scheme and an empty text are refused.
  const Case cases[] = {
      {"https://game.example.invalid:31000/login", true},
      {"HTTPS://game.example.invalid/login", true},
      {"http://127.0.0.1:8080/login", true},
      {"http://127.45.6.7/login", true},
      {"http://localhost:9000/login", true},
      {"http://[::1]:9000/login", true},
      {"http://user@127.0.0.1/login", true},
      {"http://game.example.invalid/login", false},
      {"http://10.0.0.1/login", false},
      {"http://127.0.0.1.example.invalid/login", false},
      {"http://127.0.0.1@game.example.invalid/login", false},
      {"ftp://127.0.0.1/login", false},
      {"127.0.0.1/login", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerAddress::mayCarryPassword(c.url), c.allowed) << c.url;

  // Sent that way, the login fails like a transport failure and nothing travels.
  GameData::sharedDirector()->versionInfo.request_addr = "http://192.0.2.1:9";
  test::LogCapture log;
  ASSERT_TRUE(sendAndWait(Request_Login));
  EXPECT_EQ(scene_->networkErrors, 1);
  // The error alone could also come from a failed connection; the empty queue shows that the
  // request was never handed over.
  EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
  EXPECT_TRUE(log.mentions("refused"));
  expectNoSecretIn(log, {kPassword});

  // A caller's password is refused the same way; requests without one still go.
  Json::Value check;
  check["pwd"] = "typed-password";
  ASSERT_TRUE(sendAndWait(Request_AccountCheck, check));
  // The count goes from 1 to 2, so a password given by the caller is checked as well as the one
  // the manager adds.
  EXPECT_EQ(scene_->networkErrors, 2);
  NetworkManager::sharedDirector()->Send_Data(Request_Option, 0, Json::Value());
  // This request has no password, so it is queued for the same address. The queue is read at once,
  // without waiting for an answer.
  EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 1);
}

TEST_F(SecretsTest, LogSafeJsonHidesSecretMembersAtAnyDepth) {
  const Json::Value body = parse(R"({"pwd": "a", "session_id": "b", "list": [{"receipt": "c"}],
      "nested": {"device_token": "d", "secret_key": "e", "access_key": "f"},
      "tower_key": 3, "nickname": "kept"})");
  const Json::Value hidden = withSecretsHidden(body);
  EXPECT_EQ(hidden["pwd"], "<hidden>");
  EXPECT_EQ(hidden["session_id"], "<hidden>");
  EXPECT_EQ(hidden["list"][0]["receipt"], "<hidden>");
  EXPECT_EQ(hidden["nested"]["device_token"], "<hidden>");
  EXPECT_EQ(hidden["nested"]["secret_key"], "<hidden>");
  EXPECT_EQ(hidden["nested"]["access_key"], "<hidden>");
  // The name ends in "key" like two of the secrets but is kept with its number, so a member is not
  // hidden for that ending alone.
  EXPECT_EQ(hidden["tower_key"], 3);
  EXPECT_EQ(hidden["nickname"], "kept");
}

}  // namespace
}  // namespace networktest
