/*
 * Brings a test to a running hub through a login request, then drives it with taps and waits.
 * SetUp prepares tables, texts and stored settings before the local server starts; enterHub sets
 * the login reply, lets enterHubFrom log in and run the scene, and waits for the daily routine.
 * The waits and path queries share the server's list of received requests, which is cleared
 * between stages, so a count covers what arrived since the last clearing. TearDown lets open
 * requests finish before it drops the hub and stops the server.
 */
#include "HubTest.h"

#include <chrono>

#include "core/GameData.h"
#include "core/Language.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "framework/SceneId.h"
#include "framework/TableVersions.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"

namespace hubtest {

namespace {

// Bounds each wait on the wall clock, so a condition that stays false ends the wait with false
// instead of hanging the run.
constexpr auto kRealTimeLimit = std::chrono::seconds(20);
constexpr int kLastTextId = 300;
// Left out, so that the hub's own fallback shows.
constexpr int kReceiveText = 259;

// UI texts "T<id>", with the placeholder where the hub fills one in.
void loadTexts() {
  Json::Value rows(Json::arrayValue);
  for (int id = 1; id <= kLastTextId; ++id) {
    if (id == kReceiveText) continue;
    Json::Value row;
    row["index"] = id;
    // These three ids keep a "%1" to fill: id 136 gives "T136 %1", while id 135 gives plain
    // "T135".
    const bool filled = id == 136 || id == 137 || id == 173;
    for (const char* language : {"ko", "en", "jp", "ch", "cz"}) {
      row[language] = "T" + std::to_string(id) + (filled ? " %1" : "");
    }
    rows.append(row);
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
}

}  // namespace

void HubTest::SetUp() {
  ASSERT_TRUE(test::FixtureTables::load());
  loadTexts();
  setLanguage(Language_Korean);
  auto* stored = engine::UserDefault::getInstance();
  for (int key : {UserDefaultKey_SoundBGM, UserDefaultKey_SoundEFFECT}) {
    stored->setIntegerForKey(GameData::getDataKey(key), 1);
  }
  // The downloaded tables are those the version record announces.
  const VersionInfo& announced = GameData::sharedDirector()->versionInfo;
  // The keys are reached by offset from the first one, so their order must match the index order
  // of announcedTableVersion.
  for (size_t i = 0; i < kTableVersionCount; ++i) {
    stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_VerInfoMon + static_cast<int>(i)),
                             announcedTableVersion(announced, i));
  }
  RequestChannel::install(NetworkManager::sharedDirector());
  ASSERT_TRUE(server_.start());
  GameData::sharedDirector()->versionInfo.request_addr = server_.address();
}

void HubTest::TearDown() {
  // The frames run here deliver outstanding replies while the hub and the server still exist. The
  // result is ignored: after the time limit the teardown goes on regardless.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  hub_ = nullptr;
  server_.stop();
}

void HubTest::enterHub(const Json::Value& login) {
  // Must come before enterHubFrom, which sends the login; a null value leaves the server's present
  // reply in force.
  if (!login.isNull()) server_.setReply("/login", login);
  enterHubFrom(SceneId_WorldMap, dailyRoutineReply(false));
  ASSERT_TRUE(waitForReply("/dailyRoutine"));
  server_.clearReceived();
}

Json::Value HubTest::dailyRoutineReply(bool attendance) const {
  Json::Value reply = server_.sampleReply("/dailyRoutine");
  reply["RESULT_DAILY_REWARD"]["daily_reward_yn"] = attendance ? 1 : 0;
  return reply;
}

void HubTest::enterHubFrom(int previousScene, const Json::Value& dailyRoutine) {
  if (!dailyRoutine.isNull()) server_.setReply("/dailyRoutine", dailyRoutine);
  GameData* data = GameData::sharedDirector();
  server_.clearReceived();
  NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
  // The arrival alone is not enough, as the server has the request before the client has the
  // answer. A nonzero account shows that the player record is filled, which the hub is then built
  // on.
  ASSERT_TRUE(pumpUntil([this, data] {
    return countOf("/login") == 1 && engine::HttpClient::getInstance()->pendingCount() == 0 &&
           data->userInfo.account != 0;
  }));
  // Drops "/login", so that later counts and path lists start with the hub's own requests.
  server_.clearReceived();

  Scene_Basecamp::registerScene();
  // Both scene ids are set before the hub is created, so they already hold while it is built and
  // entered.
  data->previousSceneId = previousScene;
  data->currentSceneId = SceneId_Hub;
  hub_ = Scene_Basecamp::scene();
  engine::Director::getInstance()->runWithScene(hub_.get());
  engine::runFrames(1, kFrame);
}

// An empty path gives the hub itself. The check inside the loop stops a missing tag halfway from
// being dereferenced; a missing last tag comes back as null by itself.
engine::Node* HubTest::nodeAt(std::initializer_list<int> path) const {
  engine::Node* node = hub_.get();
  for (int tag : path) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

engine::Node* HubTest::building(int tag) const {
  // The world map button hangs under a different branch of the tree from the other buildings.
  if (tag == Scene_Basecamp::Button_WorldMap) return nodeAt({1000, 1003, 1014, tag});
  return nodeAt({1000, 1001, 1010, tag});
}

engine::Node* HubTest::icon(int tag) const { return nodeAt({1000, 1002, 1011, tag}); }

engine::Node* HubTest::menuButton() const {
  return nodeAt({1000, 1003, 1012, Scene_Basecamp::Button_Menu});
}

engine::Node* HubTest::bottomButton(int tag) const {
  return nodeAt({1000, 1003, 1015, 1016, 1013, tag});
}

engine::Node* HubTest::bottomPanel() const { return nodeAt({1000, 1003, 1015, 1016}); }

void HubTest::tap(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  // The middle is taken in the node's own space and then converted, so the positions and scales of
  // its parents count.
  const engine::Size size = node->getContentSize();
  engine::TouchDispatcher::getInstance()->tap(
      node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  engine::runFrames(1, kFrame);
}

void HubTest::runFor(double seconds) { engine::runFor(seconds, kFrame); }

void HubTest::answerPopup(int tag) {
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(popup, nullptr);
  tap(popup->getMenu()->getChildByTag(tag));
  runFor(0.5);
}

bool HubTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, kRealTimeLimit);
}

bool HubTest::waitForReply(const std::string& path) {
  return pumpUntil([this, path] {
    // All three must hold: the request arrived, no answer is outstanding, and the hub accepts
    // touches again. An earlier arrival of the same path also counts, so clear the list before
    // waiting for a repeat.
    return countOf(path) > 0 && engine::HttpClient::getInstance()->pendingCount() == 0 &&
           hub_->isTouchEnabled();
  });
}

std::vector<std::string> HubTest::requestPaths() const {
  std::vector<std::string> paths;
  for (const GameServer::Received& arrival : server_.received()) paths.push_back(arrival.path);
  return paths;
}

int HubTest::countOf(const std::string& path) const {
  int count = 0;
  for (const GameServer::Received& arrival : server_.received()) count += arrival.path == path;
  return count;
}

}  // namespace hubtest
