// The version, player and configuration records and the login they carry.
#include <string>
#include <vector>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/MonsterListListener.h"
#include "core/MonsterManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkParser.h"
#include "network/RequestPath.h"
#include "network/ResponseKey.h"

namespace networktest {
namespace {

// Hands hand-built JSON records straight to the parser and reads the result back from the shared
// GameData. Only tests that change the tutorial text wait for the server. user() returns a
// reference to the live record, so each call sees the latest read.
class PlayerRecordTest : public NetworkTest {
 protected:
  static void readUsr(const Json::Value& usr) { NetworkParser::getInstance()->setData_usr(usr); }
  static const UserInfo& user() { return GameData::sharedDirector()->userInfo; }
};

TEST_F(PlayerRecordTest, ThePlayerRecordIsRebuiltWholeFromEachReply) {
  Json::Value first;
  first["gem"] = 30;
  first["gold"] = 100;
  first["pkg_week"] = 6;
  first["free_gacha_rare_remain_sec"] = 50;
  first["new_msg_cnt"] = 2;
  readUsr(first);
  EXPECT_EQ(user().getGem(), 30);
  // The week value sent above comes back through argument 2, while 7, for which nothing was sent,
  // reads 0.
  EXPECT_EQ(user().getPkgBuyEnableRemainDay(2), 6);
  EXPECT_EQ(user().getPkgBuyEnableRemainDay(7), 0);
  // No frame runs between the read and this check, and both sides are whole seconds.
  EXPECT_EQ(user().getRecvTime(), static_cast<int>(engine::Clock::getInstance()->nowSeconds()));
  EXPECT_EQ(GameData::sharedDirector()->freeItemRemainSec[0], 50);
  EXPECT_EQ(GameData::sharedDirector()->newMailCount, 2);

  // Leaves out gem and new_msg_cnt, which the first record set to 30 and 2. Values carried over
  // from the earlier read would therefore show up below.
  Json::Value second;
  second["gold"] = 200;
  readUsr(second);
  EXPECT_EQ(user().getGem(), 0) << "a missing key reads 0: the record is not merged";
  EXPECT_EQ(user().getGold(), 200);
  EXPECT_EQ(GameData::sharedDirector()->newMailCount, 0);
}

// The shared monster list's blank slots follow the record's inventory size.
TEST_F(PlayerRecordTest, ThePlayerRecordTellsTheMonsterListItsRoom) {
  // Only the size calls are recorded; the other overrides are there because the listener interface
  // asks for them.
  struct RoomRecorder : MonsterListListener {
    void addMonster(const UserMonster*) override {}
    void updateMonster(int) override {}
    void removeMonster(int) override {}
    void setInvenSize(int size) override { sizes.push_back(size); }
    std::vector<int> sizes;
  } list;
  Json::Value usr;
  usr["inven_cnt"] = 65;
  readUsr(usr);  // no list yet: nobody to tell
  MonsterManager::sharedDirector()->setListListener(&list);
  readUsr(usr);
  usr["inven_cnt"] = 70;
  readUsr(usr);
  // The list is a local of this test, so it is detached before it goes out of scope; otherwise the
  // shared manager would keep a dangling pointer.
  MonsterManager::sharedDirector()->setListListener(nullptr);
  // The first read of 65 had no listener and left no entry. The second read reports 65 although
  // the size is unchanged, so the listener hears of a read and not just of a change.
  EXPECT_EQ(list.sizes, (std::vector<int>{65, 70}));
}

TEST_F(PlayerRecordTest, TutorialFlagsAndDisplayTextsAreNormalised) {
  // An empty text becomes 000. The short texts 1 and 10 both become 111, so the zero in 10 is not
  // kept, while a text of four characters passes unchanged.
  const std::pair<const char*, const char*> tutorials[] = {
      {"", "000"}, {"1", "111"}, {"10", "111"}, {"1101", "1101"}};
  for (const auto& [sent, kept] : tutorials) {
    Json::Value usr;
    usr["tutorial"] = sent;
    readUsr(usr);
    EXPECT_EQ(user().getTutorial(), kept) << sent;
  }

  // Display texts keep 49 bytes, never half a character; secrets are kept whole.
  const std::string longSecret(300, 's');
  const std::string hangul = "\xea\xb0\x80";  // one character of three bytes
  std::string name;
  for (int i = 0; i < 20; ++i) name += hangul;  // 60 bytes
  Json::Value usr;
  usr["nickname"] = std::string(60, 'n');
  usr["gpgs_account"] = name;
  usr["pwd"] = longSecret;
  // The suffix makes the session differ from the password and sits at the very end, where any cut
  // would lose it.
  usr["session_id"] = longSecret + "-session";
  readUsr(usr);
  EXPECT_EQ(user().getNickname(), std::string(49, 'n'));
  // Sixteen characters take 48 bytes and a seventeenth would need 51, so the limit of 49 falls
  // inside a character and the text is cut back to 48. The one-byte letters of the nickname fill
  // all 49.
  EXPECT_EQ(user().gpgs_account.size(), 48u);
  EXPECT_EQ(user().gpgs_account, name.substr(0, 48));
  EXPECT_EQ(user().getPwd(), longSecret);
  EXPECT_EQ(user().getSessionID(), longSecret + "-session");
}

// Account and password belong together: replacing just one would leave an account stored with
// another login's password. Each partial record is therefore checked against both halves.
TEST_F(PlayerRecordTest, OnlyARecordWithAccountAndPasswordReplacesTheStoredLogin) {
  auto* stored = engine::UserDefault::getInstance();
  const std::string accountKey = GameData::getDataKey(UserDefaultKey_AccountID);
  stored->setIntegerForKey(accountKey, 41);
  GameData::setAccountPassword("old-password");

  struct Case {
    const char* name;
    bool withAccount;
    bool withPassword;
  };
  const Case partial[] = {
      {"neither", false, false}, {"account only", true, false}, {"password only", false, true}};
  // The stored login is not set again between cases, so a case also relies on the earlier ones
  // having left 41 and the old password in place.
  for (const Case& c : partial) {
    Json::Value usr;
    usr["gold"] = 5;
    if (c.withAccount) usr["account"] = 99;
    if (c.withPassword) usr["pwd"] = "new-password";
    readUsr(usr);
    EXPECT_EQ(stored->getIntegerForKey(accountKey, 0), 41) << c.name;
    EXPECT_EQ(GameData::getAccountPassword(), "old-password") << c.name;
  }

  Json::Value full;
  full["account"] = 99;
  full["pwd"] = "new-password";
  // With both halves present, the same values that were ignored one at a time now replace the
  // login together.
  readUsr(full);
  EXPECT_EQ(stored->getIntegerForKey(accountKey, 0), 99);
  EXPECT_EQ(GameData::getAccountPassword(), "new-password");
  // The password is kept in the protected store, not in the plain settings.
  stored->reload();
  EXPECT_FALSE(stored->hasKey(GameData::getDataKey(UserDefaultKey_AccountPassword)));
}

TEST_F(PlayerRecordTest, TheVersionAndConfigurationRecordsReadEveryKeyAndDropTheStoreKeys) {
  Json::Value version;
  version["state"] = 0;
  version["request_addr"] = "https://api.example.invalid";
  version["aws_cf_url"] = "https://cdn.example.invalid";
  version["dt_price_ver"] = 12;
  version["access_key"] = "AKIDEXAMPLE";
  version["secret_key"] = "wJalrXUtnFEMI";
  NetworkParser::getInstance()->setData_versioninfo(version);
  // A reference to the shared record, so Clear() below acts on the game's own copy.
  VersionInfo& info = GameData::sharedDirector()->versionInfo;
  EXPECT_EQ(info.request_addr, "https://api.example.invalid");
  EXPECT_EQ(info.dt_price_ver, 12);
  // This version number was not in the record, so it reads 0.
  EXPECT_EQ(info.dt_mon_ver, 0);
  info.Clear();
  EXPECT_EQ(info.request_addr, "");
  EXPECT_EQ(info.aws_cf_url, "https://cdn.example.invalid") << "downloads keep their address";

  Json::Value configuration;
  configuration["guild_create_price"] = 300;
  configuration["tower_key_price"] = 7;
  NetworkParser::getInstance()->setData_dataInfo(configuration);
  // Holds one of the two prices. The configuration is rebuilt like the player record: the sent
  // price moves from 300 to 301 and the missing one falls from 7 to 0.
  Json::Value partial;
  partial["guild_create_price"] = 301;
  NetworkParser::getInstance()->setData_dataInfo(partial);
  EXPECT_EQ(GameData::sharedDirector()->quellmarkDataInfo.guild_create_price, 301);
  EXPECT_EQ(GameData::sharedDirector()->quellmarkDataInfo.tower_key_price, 0);
}

TEST_F(PlayerRecordTest, TheLinkedAccountAndTheServerTimeAreKept) {
  Json::Value account;
  account["account"] = 321;
  account["nickname"] = "Linked";
  account["pwd"] = "linked-password";
  account["lv"] = 8;
  NetworkParser::getInstance()->setData_account(account);
  // The time arrives as a bare JSON string, not an object, and is kept as text without being
  // converted.
  NetworkParser::getInstance()->setData_utcTime(Json::Value("Mon, 01 Jan 2024 00:00:00 UTC"));
  const GameData::LinkedAccount& linked = GameData::sharedDirector()->linkedAccount;
  EXPECT_EQ(linked.account, 321);
  EXPECT_EQ(linked.nickname, "Linked");
  EXPECT_EQ(linked.pwd, "linked-password");
  EXPECT_EQ(linked.lv, 8);
  EXPECT_EQ(GameData::sharedDirector()->utcTime, "Mon, 01 Jan 2024 00:00:00 UTC");
}

TEST_F(PlayerRecordTest, AChangedTutorialTextIsReportedOnceThenKept) {
  UserInfo& info = GameData::sharedDirector()->userInfo;
  // Written to the field directly, because setTutorial would report the change and add a request
  // of its own.
  info.tutorial = "011";
  const size_t before = server_.received().size();
  info.setTutorial("011");
  EXPECT_EQ(NetworkManager::sharedDirector()->currentRequestId, -1)
      << "the same text sends nothing";

  info.setTutorial("111");
  // The new text is readable at once, before the server has answered.
  EXPECT_EQ(info.getTutorial(), "111");
  // Nothing was sent earlier in this test, so the scene's counts start at zero and the first
  // outcome is the one for this save.
  ASSERT_TRUE(waitForOutcome(0, 0));
  const auto received = server_.received();
  ASSERT_EQ(received.size(), before + 1);
  EXPECT_EQ(received.back().path, "/tutorialSave");
  EXPECT_EQ(received.back().data["tutorial"], "111");
}

// Finishing a quest can change the tutorial text: quest 10036 with progress 1 turns 011 into 111.
// Parsing the quest list starts the save by itself, with no send from the test.
TEST_F(PlayerRecordTest, QuestRepliesReachTheTutorialTextThroughTheServerLink) {
  GameData::sharedDirector()->userInfo.tutorial = "011";
  Json::Value quests;
  Json::Value quest;
  quest["quest_id"] = 10036;
  quest["progress"] = 1;
  quests.append(quest);
  NetworkParser::getInstance()->setData_usrQuest(quests);
  ASSERT_TRUE(waitForOutcome(0, 0));
  const auto received = server_.received();
  // The server is new for each test, so exactly one request shows that the quest reply caused a
  // single save and nothing else.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/tutorialSave");
  EXPECT_EQ(received[0].data["tutorial"], "111");
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getTutorial(), "111");
}

}  // namespace
}  // namespace networktest
