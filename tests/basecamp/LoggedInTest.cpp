/*
 * Runs the game client against a local server for the length of a test. Set-up points the client
 * at the server, sends a login through the installed request channel, and pumps frames until the
 * reply has filled the shared player record. Tear-down lets open requests finish before the server
 * stops and the channel is removed.
 */
#include "LoggedInTest.h"

#include <chrono>

#include "core/GameData.h"
#include "engine/net/HttpClient.h"
#include "framework/RequestChannel.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/WallClockPump.h"

namespace basecamptest {

void LoggedInTest::SetUp() {
  BasecampTest::SetUp();
  ASSERT_TRUE(server_.start());
  GameData* data = GameData::sharedDirector();
  data->versionInfo.request_addr = server_.address();
  NetworkManager* network = NetworkManager::sharedDirector();
  RequestChannel::install(network);
  network->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([data] { return data->userInfo.account == 10001; }));
  ASSERT_TRUE(settle());
  // Drops what the login sent, so received() starts empty for the test body.
  server_.clearReceived();
}

void LoggedInTest::TearDown() {
  settle();
  server_.stop();
  RequestChannel::install(nullptr);
}

bool LoggedInTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, std::chrono::seconds(20));
}

bool LoggedInTest::settle() {
  return pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
}

std::vector<Json::Value> LoggedInTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

}  // namespace basecamptest
