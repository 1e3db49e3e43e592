#pragma once
// A screen framework test: a fresh device, UI texts "T<id>" (placeholders kept where
// the id's text has them) and a recorder in place of the server link. The engine,
// the game state and the shared busy indicator, popup stack, top bar and event layer
// are put back at rest after every test (support/ProcessReset.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "framework/RequestChannel.h"
#include "support/TestEnvironment.h"

namespace frameworktest {

struct SentRequest {
  int requestId;
  int subId;
  Json::Value parameters;
};

class RecordingSender : public RequestChannel::Sender {
 public:
  void send(int requestId, int subId, const Json::Value& parameters) override {
    sent.push_back({requestId, subId, parameters});
  }
  void retry() override { ++retries; }
  std::vector<SentRequest> sent;
  int retries = 0;
};

// A scene that records what reaches it.
class TestScene : public CommonScene {
 public:
  static TestScene* create();
  bool keyBackClicked() override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void reActivity() override { ++reActivities; }

  bool backHandled = false;
  int backPresses = 0;
  int reActivities = 0;
  std::vector<std::pair<int, int>> buttons;
  std::vector<bool> touchSwitches;

 private:
  TestScene() = default;
};

// A full-screen window that counts how often it is made current again.
class TestWindow : public CommonLayer {
 public:
  static TestWindow* create();
  void reActivity() override { ++reActivities; }
  int reActivities = 0;

 private:
  TestWindow() = default;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `scene` at once (no transition).
  static void run(CommonScene* scene);
  static void tap(float x, float y);
  // A tap on the middle of a node.
  static void tapCentreOf(const engine::Node* node);
  static void pressBack();

  test::TestEnvironment env_;
  RecordingSender sender_;
};

}  // namespace frameworktest
