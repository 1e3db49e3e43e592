// The whole start flow against the local game server and the test's content-delivery
// server: version, table downloads, loading, resource files, login or tutorial, hub.
#include <gtest/gtest.h>
#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HashArchive.h"
#include "TitleFlowTest.h"
#include "support/FileServer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "core/ScrambleKey.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "network/Scene_Title.h"
#include "network/ServerAddress.h"
#include "network/downLoadManager.h"
#include "support/FixtureTables.h"
#include "support/PackagedAssets.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

namespace {

const char kPicture[] = "picture bytes";

// A file that cannot be opened reads as "<missing>" instead of an empty text, so a comparison with
// expected contents fails and names the reason.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the text by value, so the in-place call changes this copy and the caller's plain text
// stays as it was.
std::string scrambled(std::string text) {
  GameUtil::xorEncryption(&text[0], static_cast<int>(text.size()), ScrambleKey::get().c_str());
  return text;
}

// Searches the node itself and then its children, depth first, for a label with exactly this text.
// A node that is not a label gives a null cast and is still searched below.
bool showsText(const engine::Node* node, const std::string& text) {
  auto* label = dynamic_cast<const engine::Label*>(node);
  if (label && label->getString() == text) return true;
  for (const engine::Node* child : node->getChildren()) {
    if (showsText(child, text)) return true;
  }
  return false;
}

// The default of -1 stands for a key that was never stored, which no version number used in these
// tests equals. "Never downloaded" can thus be told from "version 1".
int storedInt(int keyIndex) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex), -1);
}

class StartFlowTest : public networktest::TitleFlowTest {
 protected:
  // The base set-up comes first: it installs the signing key and clears the failed starts that the
  // steps here build on. Everything a fresh install needs is then served at version 1, and single
  // tests override just the part they are about.
  void SetUp() override {
    TitleFlowTest::SetUp();
    cdn_.requireSignatures(test::SigningKey::publicPem());
    // The loop stops one short because the last data file is the hash list, which is no table and
    // is published by its own helper.
    for (int i = 0; i < Scene_Title::kDataFileCount - 1; ++i) publishTable(i, 1);
    publishHashList();
    cdn_.set("/resource/img/a.png", {200, kPicture});
    announceVersions(1);
    // Counts just the titles built through the registry. The tests build their first title
    // directly with Scene_Title::scene(), so titlesBuilt_ is the number of restarts. The lambda
    // holds the fixture's pointer and must not run once the test is over.
    SceneRegistry::registerScene(SceneId_Title, [this] {
      ++titlesBuilt_;
      return Scene_Title::scene();
    });
  }
  // Version `version` of table `index`, with a mark that tells the versions apart.
  std::string tableBytes(int index, int version) const {
    // Version 1 is the plain table; a later version gets as many trailing spaces as its number, so
    // version 2 is two bytes longer. The mark is added before scrambling, as part of the text.
    std::string plain = test::FixtureTables::plainText(Scene_Title::dataFileName(index));
    return scrambled(version == 1 ? plain : plain + std::string(static_cast<size_t>(version), ' '));
  }
  void publishTable(int index, int version, test::FileServer::Answer answer = {}) {
    // An answer with status 200 and no body means "the right table", so a caller passing {} gets a
    // correct file. An answer such as 404 with a text is served as given.
    if (answer.body.empty() && answer.status == 200) answer.body = tableBytes(index, version);
    cdn_.set("/" + Scene_Title::dataRemotePath(index, version), answer);
  }
  // The list names one resource file with the digest of the very bytes served for it, so both must
  // be changed together. The function returns void because ASSERT_TRUE needs that.
  void publishHashList() {
    std::string list = ResourceManager::formatHash({{"img/a.png", md5Of(kPicture)}});
    std::string zipPath = env_.writablePath() + "published.zip";
    ASSERT_TRUE(tools::writeSingleEntryZip(zipPath, "download2hash", list));
    cdn_.set("/resource/download2hash.zip", {200, readFile(zipPath)});
  }
  std::string md5Of(const std::string& bytes) {
    std::string path = env_.writablePath() + "digest.tmp";
    // The digest is taken from a file, so the bytes go to disk first. The unnamed stream closes at
    // the end of this statement; a named one could still hold unwritten bytes when the digest is
    // read.
    std::ofstream(path, std::ios::binary) << bytes;
    return ResourceManager::fileDigest(path);
  }
  // The version record names both servers; table 0 may carry another version.
  void announceVersions(int monsterVersion) {
    Json::Value reply = server_.sampleReply("/version");
    Json::Value& info = reply["VER_INFO"];
    // Both addresses point to local servers: the requests after the version check go to the game
    // server and the downloads to cdn_.
    info["request_addr"] = server_.address();
    info["aws_cf_url"] = cdn_.address();
    info["notice_main_url"] = info["notice_err_url"] = info["update_url"] = "";
    info["dt_mon_ver"] = monsterVersion;
    server_.setReply("/version", reply);
  }
  // Must run before the title starts. The stored account makes the flow send "/login", which a
  // fresh install does not, and the tutorial value "0" in the reply leads to the hub instead of
  // the tutorial hub.
  void returningPlayer() {
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_AccountID), 1001);
    GameData::setAccountPassword("returning-secret");
    Json::Value login = server_.sampleReply("/login");
    login["USR"]["tutorial"] = "0";
    server_.setReply("/login", login);
  }
  // Starts a title and runs until scene `sceneId` is chosen.
  bool startTitleUntil(int sceneId) {
    // Set back first, because a second start in the same test still finds the scene id chosen by
    // the first one, and the wait below would then succeed at once.
    GameData::sharedDirector()->currentSceneId = SceneId_Title;
    engine::Director::getInstance()->replaceScene(Scene_Title::scene());
    return pumpUntil([&] { return GameData::sharedDirector()->currentSceneId == sceneId; });
  }
  // Counts since the server's record was last cleared; each comparison adds 1 or 0.
  int versionRequests() const {
    int count = 0;
    for (const auto& received : server_.received()) count += received.path == "/version";
    return count;
  }
  std::vector<std::string> requestPaths() const {
    std::vector<std::string> paths;
    for (const auto& received : server_.received()) paths.push_back(received.path);
    return paths;
  }
  std::string stored(const std::string& relative) const {
    return readFile(env_.writablePath() + relative);
  }

  test::PackagedAssets assets_;
  // Already listening when SetUp runs, since its constructor opens the port; announceVersions
  // needs its address by then.
  test::FileServer cdn_;
  int titlesBuilt_ = 0;
};

TEST_F(StartFlowTest, AFreshInstallDownloadsEverythingAndEntersTheTutorialHub) {
  ASSERT_TRUE(startTitleUntil(SceneId_TutorialHub));
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, 1);
  std::vector<std::string> paths = requestPaths();
  // Without a stored account the flow goes from the version check straight to the tutorial, with
  // no login.
  EXPECT_EQ(paths, std::vector<std::string>{"/version"});
  // The storage keys of the data files follow one another from kFirstDataKey in file order, with
  // the hash list as the last. A new key put between them would break this.
  for (int i = 0; i < Scene_Title::kDataFileCount; ++i) {
    EXPECT_EQ(storedInt(Scene_Title::kFirstDataKey + i), 1) << Scene_Title::dataFileName(i);
  }
  // Tables are kept on disk in the scrambled form in which they were served.
  EXPECT_EQ(stored("dt/DT_MON"), tableBytes(0, 1));
  EXPECT_EQ(stored("resource/img/a.png"), kPicture);
  // The first check says that each request carried the signature parameters, the second that the
  // server accepted their values.
  EXPECT_TRUE(cdn_.allSigned());
  EXPECT_EQ(cdn_.refusedSignatures(), 0);
}

TEST_F(StartFlowTest, AReturningPlayerLogsInAndASecondStartDownloadsNothing) {
  returningPlayer();
  ASSERT_TRUE(startTitleUntil(SceneId_Hub));
  EXPECT_EQ(requestPaths(),
            (std::vector<std::string>{"/version", "/login", "/friendList", "/buyShopInfo"}));
  int downloads = cdn_.totalRequests();
  // With 24 data files this is 25 requests: 23 tables, the hash list and the one picture it names.
  EXPECT_EQ(downloads, Scene_Title::kDataFileCount + 1);

  server_.clearReceived();
  // The hub's id is set before the hub scene runs, so the old title may still be the running scene
  // here. Waiting until it is gone keeps the second start apart from the first.
  ASSERT_TRUE(pumpUntil([] {
    return engine::Director::getInstance()->getRunningScene() &&
           !dynamic_cast<Scene_Title*>(engine::Director::getInstance()->getRunningScene());
  }));
  ASSERT_TRUE(startTitleUntil(SceneId_Hub));
  // An unchanged total means that equal version numbers and a picture matching the hash list were
  // enough to skip every download.
  EXPECT_EQ(cdn_.totalRequests(), downloads);
  EXPECT_EQ(requestPaths(),
            (std::vector<std::string>{"/version", "/login", "/friendList", "/buyShopInfo"}));
}

// A changed table that cannot be had restarts the title; the stored table stays
// whole and current until the new one arrives, and then the flow goes on.
TEST_F(StartFlowTest, AFailedTableRestartsTheTitleWithStoredTablesWhole) {
  ASSERT_TRUE(startTitleUntil(SceneId_TutorialHub));
  const std::string original = stored("dt/DT_MON");
  const struct {
    const char* fault;
    test::FileServer::Answer answer;
    // Seconds added to the server's clock when it checks a signature. With 60001, over 16 hours
    // ahead, a freshly signed address has expired although the table behind it is good.
    long long signatureSkew;
    bool drop;
  } cases[] = {
      {"404", {404, "not found"}, 0, false},
      {"expired signature", {}, 60001, false},
      {"truncated", {200, tableBytes(0, 2), true}, 0, false},
      {"server gone", {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Storage holds version 1 from the first start, so announcing 2 makes table 0, and no other,
    // due for download.
    announceVersions(2);
    publishTable(0, 2, c.answer);
    cdn_.requireSignatures(test::SigningKey::publicPem(), c.signatureSkew);
    cdn_.dropConnections(c.drop);
    int titles = titlesBuilt_;
    // Removes the tutorial hub's id left by the first start, so that the wait after the loop
    // cannot be met by the old value.
    GameData::sharedDirector()->currentSceneId = -1;
    engine::Director::getInstance()->replaceScene(Scene_Title::scene());
    ASSERT_TRUE(pumpUntil([&] { return titlesBuilt_ > titles; })) << "the title restarts";
    EXPECT_EQ(stored("dt/DT_MON"), original);
    // File and number must stay in step. Had 2 been recorded beside the old file, later starts
    // would take the old table for current and not fetch it again.
    EXPECT_EQ(storedInt(UserDefaultKey_VerInfoMon), 1);
    // The faults are lifted only after the checks. Game time moves only while the test pumps, so
    // the restarted title does nothing before the next round replaces it.
    cdn_.dropConnections(false);
    cdn_.requireSignatures(test::SigningKey::publicPem());
  }
  // No new title is started here: the one restarted by the last round must recover by itself once
  // the good table is there.
  publishTable(0, 2);
  ASSERT_TRUE(
      pumpUntil([] { return GameData::sharedDirector()->currentSceneId == SceneId_TutorialHub; }));
  EXPECT_EQ(stored("dt/DT_MON"), tableBytes(0, 2));
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoMon), 2);
}

// Failed starts in a row make each next title wait longer before it asks the
// server again, up to a cap; a start that gets its files ends the row. The waits
// run on the game's simulated time.
TEST_F(StartFlowTest, RestartsAfterFailedDownloadsWaitLongerEachTime) {
  publishTable(0, 1, {404, "not found"});
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  engine::Director::getInstance()->replaceScene(Scene_Title::scene());
  // Each round covers one failed start: the title restarts, stays silent for its wait, then asks
  // for the version again and so begins the next attempt.
  for (int failed = 1; failed <= 3; ++failed) {
    SCOPED_TRACE(failed);
    ASSERT_TRUE(pumpUntil([&] { return titlesBuilt_ == failed; })) << "the title restarts";
    EXPECT_EQ(Scene_Title::failedStartCount(), failed);
    const int versions = versionRequests();
    const float wait = Scene_Title::restartDelay(failed);
    // Doubles from two seconds: 2, 4 and 8 for the three rounds.
    EXPECT_FLOAT_EQ(wait, 2.0f * static_cast<float>(1 << (failed - 1)));
    // Stops a tenth of a second short of the wait, which shows that the delay is really kept; the
    // request must then come soon after.
    engine::runFor(wait - 0.1);
    EXPECT_EQ(versionRequests(), versions) << "no request during the wait";
    ASSERT_TRUE(pumpUntil([&] { return versionRequests() == versions + 1; }));
  }
  // Each of the three failed starts used up its tries. The title now running has just asked for
  // the version and not yet for the table, so it adds nothing and will find the good table
  // published next.
  EXPECT_EQ(cdn_.requestCount("/DT/1/DT_MON"), 3 * downLoadManager::kMaxTries);
  publishTable(0, 1);
  ASSERT_TRUE(
      pumpUntil([] { return GameData::sharedDirector()->currentSceneId == SceneId_TutorialHub; }));
  EXPECT_EQ(Scene_Title::failedStartCount(), 0);

  const struct {
    int failedStarts;
    float wait;
  } cases[] = {{0, 0.0f}, {1, 2.0f}, {2, 4.0f}, {5, 32.0f}, {6, 60.0f}, {40, 60.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Scene_Title::restartDelay(c.failedStarts), c.wait);
}

// A table that cannot be put in place (a folder stands where the file goes) stops
// the title once with a clear message instead of a restart loop.
TEST_F(StartFlowTest, AFileTheDeviceCannotStoreStopsTheTitleOnce) {
  ASSERT_TRUE(downLoadManager::createDirectory((env_.writablePath() + "dt").c_str()));
  // The folder takes the place of one table only, so all other downloads can still succeed. Its
  // parent has to exist first.
  ASSERT_TRUE(downLoadManager::createDirectory((env_.writablePath() + "dt/DT_SKILL").c_str()));
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  engine::Director::getInstance()->replaceScene(Scene_Title::scene());
  ASSERT_TRUE(pumpUntil([] { return !PopupManager::sharedDirector()->isPopupEmpty(); }));
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getKind(), PopupType_Message);
  EXPECT_TRUE(
      showsText(popup, "The game data cannot be saved on this device.\nPlease check its storage."));
  // 300 seconds of game time is five times the longest restart wait, so a hidden restart would
  // show in the counts below.
  engine::runFor(300);
  EXPECT_EQ(titlesBuilt_, 0);
  EXPECT_EQ(versionRequests(), 1);
  // One request: the download itself worked, and fetching again would not help a file that cannot
  // be stored. For the same reason it does not count as a failed start.
  EXPECT_EQ(cdn_.requestCount("/DT/1/DT_SKILL"), 1);
  EXPECT_EQ(Scene_Title::failedStartCount(), 0);
  // The other tables arrived and count as current.
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoMon), 1);
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoSkill), -1);
  // The popup manager is shared by the whole process, so the open message must not reach the next
  // test.
  PopupManager::sharedDirector()->clearAllPopup();
}

// A purchase that arrived while no screen could take it is reported after the login.
TEST_F(StartFlowTest, AKeptPurchaseIsReportedAfterTheLogin) {
  returningPlayer();
  // Called before a title exists, so the purchase has to be kept until the login has gone through.
  GameUtil::successBuyInappForAndroid("com.zund.trovask.global.gem_2", "receipt-2");
  ASSERT_TRUE(startTitleUntil(SceneId_Hub));
  EXPECT_FALSE(GameUtil::hasPendingPurchase());
  // The report comes directly after the login and before the other hub requests, which puts it at
  // index 2 of the received requests.
  EXPECT_EQ(requestPaths(), (std::vector<std::string>{"/version", "/login", "/buyInapp",
                                                      "/friendList", "/buyShopInfo"}));
  const auto received = server_.received();
  ASSERT_GE(received.size(), 3u);
  // The request builder sends both texts URL-encoded.
  EXPECT_EQ(GameUtil::urlDecode(received[2].data["product_id"].asString()),
            "com.zund.trovask.global.gem_2");
  EXPECT_EQ(GameUtil::urlDecode(received[2].data["receipt"].asString()), "receipt-2");
}

// An account check answered with a state the flow does not know goes on as a new
// game instead of leaving the title waiting.
TEST_F(StartFlowTest, AnUnknownAccountCheckAnswerGoesOn) {
  // A platform player id without a stored account makes the flow ask "/account_check" before the
  // version; without the id that request is not sent.
  engine::StandInActivity::getInstance()->setStringAnswer("getGPGSID", "platform-player");
  Json::Value reply = server_.sampleReply("/account_check");
  reply["RESULT"]["state"] = 7;
  server_.setReply("/account_check", reply);
  ASSERT_TRUE(startTitleUntil(SceneId_TutorialHub));
  std::vector<std::string> paths = requestPaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], "/account_check");
  EXPECT_EQ(paths[1], "/version");
  EXPECT_EQ(server_.received()[0].data["gpgs_account"].asString(), "platform-player");
}

// A hash list that inflates far beyond any list is refused as a failed download: the
// title starts again with nothing counted current and fetches the list anew.
TEST_F(StartFlowTest, ARefusedHashListIsAFailedDownloadFetchedAgain) {
  // The restart forgets the announced address: the next version check goes to the
  // built-in one.
  ServerAddress::setBuiltInOverride(server_.address());
  const std::string bombPath = env_.writablePath() + "bomb.zip";
  // 64 MiB of one repeated character packs into a small zip. The entry has the right name, so the
  // refusal can only come from its contents.
  ASSERT_TRUE(
      tools::writeSingleEntryZip(bombPath, "download2hash", std::string(64 * 1024 * 1024, '0')));
  cdn_.set("/resource/download2hash.zip", {200, readFile(bombPath)});
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  engine::Director::getInstance()->replaceScene(Scene_Title::scene());
  ASSERT_TRUE(pumpUntil([&] { return titlesBuilt_ == 1; })) << "the title restarts";
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoResourceHash), -1);
  // Table 0 was served correctly, yet it does not count as current either: this failure leaves no
  // version stored.
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoMon), -1);

  publishHashList();
  ASSERT_TRUE(
      pumpUntil([] { return GameData::sharedDirector()->currentSceneId == SceneId_TutorialHub; }));
  // One request for each start: the refused list was not tried again within the first, unlike a
  // table answered with 404.
  EXPECT_EQ(cdn_.requestCount("/resource/download2hash.zip"), 2);
  EXPECT_EQ(storedInt(UserDefaultKey_VerInfoResourceHash), 1);
  EXPECT_EQ(stored("resource/img/a.png"), kPicture);
}

// The local game server's own content-delivery files, as the host uses them.
TEST_F(StartFlowTest, TheLocalServerAloneCarriesAFreshInstallToTheTutorialHub) {
  ASSERT_TRUE(serveOwnContent());
  // Every status the title's bar shows, before and after the interface texts arrive.
  std::set<std::string> statuses;
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  engine::Director::getInstance()->replaceScene(Scene_Title::scene());
  // The condition runs on every pump step, so it also collects the status texts on the way. The
  // cast gives null once another scene runs, and the set keeps each text once.
  ASSERT_TRUE(pumpUntil([&] {
    auto* title = dynamic_cast<Scene_Title*>(engine::Director::getInstance()->getRunningScene());
    if (title && title->getStatusLabel()) statuses.insert(title->getStatusLabel()->getString());
    return GameData::sharedDirector()->currentSceneId == SceneId_TutorialHub;
  }));
  EXPECT_GE(statuses.size(), 4u);
  for (const std::string& status : statuses) {
    EXPECT_EQ(status.find("null"), std::string::npos) << status;
  }
  // The data files and the hash list, then every sample resource file once.
  int resourceFiles = 0;
  // Counted from the folder itself, so adding a sample file needs no change here.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(TROVASK_SAMPLE_DATA_DIR) + "/cdn/resource")) {
    if (entry.is_regular_file()) ++resourceFiles;
  }
  EXPECT_EQ(server_.contentRequestCount(), Scene_Title::kDataFileCount + resourceFiles);
  EXPECT_EQ(stored("resource/ui/welcome.txt"), "sample resource\n");
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(
      engine::FileUtils::getInstance()->fullPathForFilename("area_101_meta_1_1.tmx")))
      << "a downloaded file is found by its name";
  // serveOwnContent replaced the announced delivery address, so the fixture's own file server must
  // stay unused.
  EXPECT_EQ(cdn_.totalRequests(), 0);
}

TEST(StartFlowProgressTest, TheBarCreepsButNeverFillsBeforeTheJobsEnd) {
  // The call advances this counter through a reference, so the caller keeps it between calls and
  // the bar moves although no job has finished.
  int tick = 0;
  EXPECT_EQ(Scene_Title::downloadPercent(0, 24, tick), 0u);  // 1 * 100 / 324
  EXPECT_EQ(tick, 2);
  unsigned highest = 0;
  // A thousand calls with no job done drive the counter far past its limit. The creeping part
  // stops at 300 of 324, so the last value is also the highest.
  for (int i = 0; i < 1000; ++i) highest = Scene_Title::downloadPercent(0, 24, tick);
  EXPECT_EQ(highest, 92u);  // 300 * 100 / 324
  // With all jobs done the bar is full whatever the counter says, while no jobs at all read as 0
  // and not as finished.
  EXPECT_EQ(Scene_Title::downloadPercent(24, 24, tick), 100u);
  EXPECT_EQ(Scene_Title::downloadPercent(0, 0, tick), 0u);
}

TEST(StartFlowTutorialTest, AReturningStepIsRepairedFromTheQuestsReached) {
  test::TestEnvironment env;
  auto& quests = GameData::sharedDirector()->questInfo.questList;
  quests.clear();
  // Progress 1 and 2 both count as reached, 3 does not. The list belongs to the shared game data,
  // which is why it is cleared before and after.
  quests[10035].progress = 1;
  quests[2].progress = 3;  // rewarded: no longer counts as reached
  quests[10032].progress = 2;
  const struct {
    // Steps 2, 6, 7, 8, 11 and 14 are the results here; a stored step between them moves to one of
    // these, back or forward. While quest 10035 is reached, 8 to 10 become 11; once it is erased
    // below, 9 falls back to 8.
    int stored;
    int repaired;
  } cases[] = {{0, 2},  {3, 2},  {4, 2},   {5, 6},   {6, 6},  {7, 7},
               {8, 11}, {9, 11}, {10, 11}, {11, 11}, {14, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(Scene_Title::correctedTutorialStep(c.stored), c.repaired) << c.stored;
  }
  quests.erase(10035);
  EXPECT_EQ(Scene_Title::correctedTutorialStep(9), 8);
  quests.clear();
}

// A refused login shows popup 0, whose button starts the title again.
TEST_F(StartFlowTest, ARefusedLoginRestartsTheTitle) {
  returningPlayer();
  Json::Value login = server_.sampleReply("/login");
  // Only the result state is changed; the rest stays a good login reply, so the refusal must come
  // from the state alone.
  login["RESULT"]["state"] = 3;
  server_.setReply("/login", login);
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  engine::Director::getInstance()->replaceScene(Scene_Title::scene());
  ASSERT_TRUE(pumpUntil([] { return !PopupManager::sharedDirector()->isPopupEmpty(); }));
  auto* title = dynamic_cast<Scene_Title*>(engine::Director::getInstance()->getRunningScene());
  ASSERT_NE(title, nullptr);
  // Stands for a press on the popup's button. The popup lies over the title, which is still the
  // running scene and gets the call.
  title->callback_PopupButton(PopupType_Message, 0);
  ASSERT_TRUE(pumpUntil([&] { return titlesBuilt_ == 1; }));
}

// A version record that blocks shows the maintenance popup.
TEST_F(StartFlowTest, AVersionStateOtherThanZeroShowsTheMaintenancePopup) {
  Json::Value reply = server_.sampleReply("/version");
  reply["RESULT"]["state"] = 9;
  server_.setReply("/version", reply);
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  auto* title = Scene_Title::scene();
  engine::Director::getInstance()->replaceScene(title);
  ASSERT_TRUE(pumpUntil([&] {
    // Accepts either place for the popup: one held by the title itself or one opened through the
    // shared manager.
    return title->getServerFixPopup() != nullptr || !PopupManager::sharedDirector()->isPopupEmpty();
  }));
  // The blocking state has to stop the flow before the first download.
  EXPECT_EQ(cdn_.totalRequests(), 0);
}

TEST(StartFlowProgressTest, RemotePathsOfTheDataFiles) {
  EXPECT_EQ(Scene_Title::dataRemotePath(0, 7), "DT/7/DT_MON");
  EXPECT_EQ(Scene_Title::dataRemotePath(22, 3), "DT/3/DT_GUILD_MATCH_REWARD");
  // The version is a folder in a table's path but does not appear in the hash list's, so every
  // version of the list has the same address.
  EXPECT_EQ(Scene_Title::dataRemotePath(23, 9), "resource/download2hash.zip");
  // Index 24 is one past the last data file and gives an empty text, not null.
  EXPECT_STREQ(Scene_Title::dataFileName(24), "");
}

}  // namespace
