#pragma once
// A server link test: a fresh device, a running scene that records its callbacks, the
// local game server on a free loopback port (replies from tools/sample-data) as the
// announced server address, and short transport time-outs. Frames run on real time
// while the network works. The rest is reset after every test (support/ProcessReset.h).
#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "framework/CommonScene.h"
#include "support/TestEnvironment.h"

// Failure messages show JSON values as text.
namespace Json {
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.toStyledString(); }
}  // namespace Json

namespace networktest {

// A scene that records the replies and failures that reach it.
class RecordingScene : public CommonScene {
 public:
  static RecordingScene* create();
  bool keyBackClicked() override { return false; }
  void callback_network(int requestId, int subId) override;
  // Counts, and with `openPopups` also opens the framework's popup for the failure.
  void network_error() override;
  // Records, then lets the base fill the chat ticker when the test built one.
  void callback_network_websocket(const ReceivedData& message) override {
    chatMessages.push_back(message);
    CommonScene::callback_network_websocket(message);
  }

  struct Callback {
    int requestId;
    int subId;
    int result;  // lastNetworkResult as the scene read it
  };
  std::vector<Callback> callbacks;
  int networkErrors = 0;
  bool openPopups = false;
  std::vector<ReceivedData> chatMessages;

 private:
  RecordingScene() = default;
};

class NetworkTest : public ::testing::Test {
 protected:
  static constexpr auto kWaitLimit = std::chrono::seconds(20);

  void SetUp() override;
  void TearDown() override;

  // Runs frames until `done` holds; false when the wait limit passes first.
  static bool pumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = kWaitLimit);
  // Sends through the manager and runs frames until the scene heard of it (a callback
  // or a network error); false on the wait limit.
  bool sendAndWait(int requestId, const Json::Value& parameters = Json::Value(), int subId = 0);
  // Runs frames until the scene heard of one more reply or failure.
  bool waitForOutcome(size_t callbacksBefore, int errorsBefore);
  // Dispatches `reply` as a reply body, with "URL" set when `path` is not empty.
  static void deliver(Json::Value reply, const std::string& path);
  static Json::Value parse(const std::string& text);
  static int storedInteger(int keyIndex, int defaultValue);
  static std::string storedText(int keyIndex);

  test::TestEnvironment env_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  RecordingScene* scene_ = nullptr;
};

}  // namespace networktest
