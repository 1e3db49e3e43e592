#include "NetworkTest.h"

#include <json/writer.h>

#include <thread>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/director/GLView.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/NetworkModule.h"
#include "network/ServerAddress.h"

namespace networktest {

RecordingScene* RecordingScene::create() {
  auto* scene = new RecordingScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void RecordingScene::callback_network(int requestId, int subId) {
  callbacks.push_back({requestId, subId, NetworkManager::sharedDirector()->lastNetworkResult});
  CommonScene::callback_network(requestId, subId);
}

void RecordingScene::network_error() {
  ++networkErrors;
  if (openPopups) CommonScene::network_error();
}

void NetworkTest::SetUp() {
  auto* director = engine::Director::getInstance();
  if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(960, 640));
  director->resetForTesting();
  engine::MainThreadQueue::getInstance()->clear();
  GameData::sharedDirector()->Clear();
  GameData::sharedDirector()->debugLevel = 0;
  DataSheet::getInstance()->Clear();
  MonsterManager::sharedDirector()->Clear();
  engine::StandInActivity::getInstance()->reset();
  // The logo and title settle the device language before any request goes; reading it
  // later (the first label of a shared screen piece does) must not change a request.
  getLanguage();

  NetworkManager* manager = NetworkManager::sharedDirector();
  RequestChannel::install(manager);
  manager->currentRequestId = -1;
  manager->currentSubId = 0;
  manager->currentParams = Json::Value();
  manager->lastNetworkBody.clear();
  manager->lastNetworkResult = -1;
  manager->lastNetworkErrMsg.clear();
  manager->pendingNickname.clear();
  NetworkModule::setTimeouts(2, 2);

  ASSERT_TRUE(server_.start());
  GameData::sharedDirector()->versionInfo.request_addr = server_.address();
  scene_ = RecordingScene::create();
  director->runWithScene(scene_);
}

void NetworkTest::TearDown() {
  // Nothing of one test may reach the next.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  server_.stop();
  EXPECT_EQ(DataLoadingIndicate::getInstance()->getCount(), 0) << "every busy start was ended";
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0)
      << "every top bar lock was released";
  PopupManager::sharedDirector()->clearAllPopup();
  engine::Director::getInstance()->resetForTesting();
  engine::MainThreadQueue::getInstance()->clear();
  NetworkModule::setTimeouts(NetworkModule::kConnectTimeoutSeconds,
                             NetworkModule::kReadTimeoutSeconds);
  ServerAddress::setBuiltInOverride("");
}

bool NetworkTest::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool NetworkTest::waitForOutcome(size_t callbacksBefore, int errorsBefore) {
  return pumpUntil([&] {
    return scene_->callbacks.size() > callbacksBefore || scene_->networkErrors > errorsBefore;
  });
}

bool NetworkTest::sendAndWait(int requestId, const Json::Value& parameters, int subId) {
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
