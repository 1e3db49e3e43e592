#pragma once
// A window of the game as the logged-in player meets it: a fresh device and engine
// (960 x 640 window), the fixture tables, interface texts "T<id>", the local game
// server on loopback as the server with the sample player logged in through it (its
// login reply changed first when a test asks), and a running scene that hands every
// reply on to its current window, as the hub does. Touches go through the touch
// dispatcher; the windows' own waits run on simulated frames, the server's replies on
// the wall clock.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonScene.h"
#include "support/TestEnvironment.h"

namespace engine {
class Node;
}

namespace test {

// The scene that holds the window under test (replies reach the current window
// through the scene); the back key is left to the window.
class WindowHostScene : public CommonScene {
 public:
  static WindowHostScene* create();
  bool keyBackClicked() override { return false; }
};

class PlayerWindowTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override;
  void TearDown() override;

  // The sample login reply, to change before logIn().
  Json::Value loginReply() const { return server_.sampleReply("/login"); }
  // Logs the player in with `login` (the sample's when null) and runs the scene.
  void logIn(const Json::Value& login = Json::Value());

  static void tapAt(const engine::Vec2& point);
  // A tap on the middle of the node's bounding box, handled at the next frame.
  static void tap(const engine::Node* node);
  // A drag from `from` to `to` in steps, on simulated frames.
  static void drag(const engine::Vec2& from, const engine::Vec2& to);
  static void runFor(double seconds);
  // Frames on the wall clock until `done` holds.
  static bool pumpUntil(const std::function<bool()>& done);
  // Frames until the server has answered `path` once more than `before` times and
  // nothing is out.
  bool waitForAnswer(const std::string& path, size_t before);
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> received(const std::string& path) const;
  // The message of the open popup; empty when none is open.
  static std::string popupMessage();

  TestEnvironment env_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  engine::RefPtr<WindowHostScene> scene_;
};

}  // namespace test
