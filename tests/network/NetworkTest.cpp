/*
 * Connects the running game to a local server and turns its frame-driven replies into something a
 * test can wait for. SetUp starts the server, announces its address and runs a recording scene. A
 * test then sends through the network manager, and frames are pumped until the scene's callbacks
 * or error count grow. A reply can also be dispatched straight to the manager without the wire.
 * TearDown drains the HTTP client before the server stops.
 */
#include "NetworkTest.h"

#include <json/writer.h>

#include <thread>

#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkModule.h"

namespace networktest {

RecordingScene* RecordingScene::create() {
  auto* scene = new RecordingScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void RecordingScene::callback_network(int requestId, int subId) {
  // The result is copied before the base class runs, so nothing the base does can change what the
  // test reads.
  callbacks.push_back({requestId, subId, NetworkManager::sharedDirector()->lastNetworkResult});
  CommonScene::callback_network(requestId, subId);
}

void RecordingScene::network_error() {
  ++networkErrors;
  if (openPopups) CommonScene::network_error();
}

void NetworkTest::SetUp() {
  // The logo and title settle the device language before any request goes; reading it
  // later (the first label of a shared screen piece does) must not change a request.
  getLanguage();
  RequestChannel::install(NetworkManager::sharedDirector());
  NetworkModule::setTimeouts(2, 2);

  // A failed start ends SetUp here with scene_ still null; the test body is then skipped, but
  // TearDown still runs.
  ASSERT_TRUE(server_.start());
  GameData::sharedDirector()->versionInfo.request_addr = server_.address();
  scene_ = RecordingScene::create();
  engine::Director::getInstance()->runWithScene(scene_);
}

void NetworkTest::TearDown() {
  // No reply of this test's server may reach the next test.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  server_.stop();
}

bool NetworkTest::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // The condition is tested before the clock, so one that already holds runs no frame. The limit
    // is checked only between frames, so a slow frame can overrun it.
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The arguments are counts from before the send. With 0 and 0, an outcome recorded earlier in the
// same test ends the wait at once.
bool NetworkTest::waitForOutcome(size_t callbacksBefore, int errorsBefore) {
  return pumpUntil([&] {
    return scene_->callbacks.size() > callbacksBefore || scene_->networkErrors > errorsBefore;
  });
}

bool NetworkTest::sendAndWait(int requestId, const Json::Value& parameters, int subId) {
  // Both counts are taken before the send, so a failure reported from inside Send_Data is counted
  // too.
  const size_t callbacks = scene_->callbacks.size();
  const int errors = scene_->networkErrors;
  NetworkManager::sharedDirector()->Send_Data(requestId, subId, parameters);
  return waitForOutcome(callbacks, errors);
}

void NetworkTest::deliver(Json::Value reply, const std::string& path) {
  if (!path.empty()) reply["URL"] = path;
  NetworkManager::sharedDirector()->callbackNetwork(reply.toStyledString());
}

Json::Value NetworkTest::parse(const std::string& text) {
  Json::Value value;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(JsonParser::parse(text.data(), text.size(), value)) << text;
  return value;
}

int NetworkTest::storedInteger(int keyIndex, int defaultValue) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex),
                                                              defaultValue);
}

std::string NetworkTest::storedText(int keyIndex) {
  return engine::UserDefault::getInstance()->getStringForKey(GameData::getDataKey(keyIndex));
}

}  // namespace networktest
