/*
 * Drives a game window from login to teardown against a local server. SetUp() prepares tables,
 * texts, request channel and server; logIn() then sends a real login request and starts the host
 * scene, after which tests tap, drag and wait. Input helpers step simulated frames, while waits
 * for replies poll the server's record and the HTTP client's pending count. TearDown() lets
 * requests finish before the scene and the server go.
 */
#include "support/PlayerWindowTest.h"

#include <chrono>

#include "core/GameData.h"
#include "core/Language.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"

namespace test {

namespace {

constexpr int kLastTextId = 300;
constexpr int kDragSteps = 6;

void loadTexts() {
  Json::Value rows(Json::arrayValue);
  for (int id = 1; id <= kLastTextId; ++id) {
    Json::Value row;
    row["index"] = id;
    for (const char* language : {"ko", "en", "jp", "ch", "cz"}) {
      // Row 5 reads "T5" in each language, so a test can tell a text by its id; row 173 alone
      // reads "T173 %1".
      row[language] = "T" + std::to_string(id) + (id == 173 ? " %1" : "");
    }
    rows.append(row);
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
}

void collectTexts(const engine::Node* node, std::string& text) {
  // Texts are joined depth first without separators: labels "T1" and "T2" give "T1T2". A search
  // for "T1" would therefore also match "T12".
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) text += label->getString();
  for (const engine::Node* child : node->getChildren()) collectTexts(child, text);
}

}  // namespace

WindowHostScene* WindowHostScene::create() { return engine::createAndInit<WindowHostScene>(); }

void PlayerWindowTest::SetUp() {
  ASSERT_TRUE(FixtureTables::load());
  // Must follow FixtureTables::load(), which empties the TextManager.
  loadTexts();
  setLanguage(Language_Korean);
  // The reset after each test installs a null channel, so each test needs this again.
  RequestChannel::install(NetworkManager::sharedDirector());
  ASSERT_TRUE(server_.start());
  GameData::sharedDirector()->versionInfo.request_addr = server_.address();
}

void PlayerWindowTest::TearDown() {
  // The result is ignored: teardown goes on even when requests are still out at the time limit.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  scene_ = nullptr;
  server_.stop();
}

void PlayerWindowTest::logIn(const Json::Value& login) {
  if (!login.isNull()) server_.setReply("/login", login);
  GameData* data = GameData::sharedDirector();
  // Counted before sending, so that an earlier login is not taken for this one.
  const size_t before = received("/login").size();
  NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(waitForAnswer("/login", before));
  // A failed ASSERT returns from this method only; the caller continues, with scene_ not set by
  // this call.
  ASSERT_NE(data->userInfo.account, 0);
  scene_ = WindowHostScene::create();
  engine::Director::getInstance()->runWithScene(scene_.get());
  engine::runFrames(1, kFrame);
}

void PlayerWindowTest::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
  engine::runFrames(1, kFrame);
}

void PlayerWindowTest::tap(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

void PlayerWindowTest::drag(const engine::Vec2& from, const engine::Vec2& to) {
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, from);
  engine::runFrames(1, kFrame);
  for (int step = 1; step <= kDragSteps; ++step) {
    // The shares run from 1/6 to 6/6, so a 60-pixel drag moves 10 pixels a frame and the last move
    // already lies on `to`. With the press and the release, a drag takes 8 frames.
    const float share = static_cast<float>(step) / kDragSteps;
    touches->touchMoved(0, from + (to - from) * share);
    engine::runFrames(1, kFrame);
  }
  touches->touchEnded(0, to);
  engine::runFrames(1, kFrame);
}

void PlayerWindowTest::runFor(double seconds) { engine::runFor(seconds, kFrame); }

bool PlayerWindowTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, std::chrono::seconds(20));
}

bool PlayerWindowTest::waitForAnswer(const std::string& path, size_t before) {
  return pumpUntil([this, path, before] {
    // The arrival tells the new request from earlier ones; the pending count tells that the client
    // is done too. With `before` at 1, a second arrival is needed.
    return received(path).size() > before && engine::HttpClient::getInstance()->pendingCount() == 0;
  });
}

std::vector<Json::Value> PlayerWindowTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

std::string PlayerWindowTest::popupMessage() {
  const CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  std::string text;
  if (popup) collectTexts(popup, text);
  return text;
}

}  // namespace test
