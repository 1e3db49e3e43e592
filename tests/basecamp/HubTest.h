#pragma once
// The hub as a player meets it: a fresh device and engine (960 x 640 window), the
// fixture tables, the local game server on loopback as the server, the sample player
// logged in through it (its login reply may be changed first), then the hub entered
// as scene 1. Touches go through the touch dispatcher; the hub's own waits run on
// simulated frames, the server's replies on the wall clock.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameServer.h"
#include "basecamp/Scene_Basecamp.h"
#include "engine/base/RefPtr.h"
#include "support/TestEnvironment.h"

namespace engine {
class Node;
}

namespace hubtest {

constexpr float kFrame = 1.0f / 30.0f;

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The sample login reply, to change before logIn().
  Json::Value loginReply() const { return server_.sampleReply("/login"); }
  // Logs the sample player in (with `login` when given) and enters the hub back from the
  // world map, on a day without the attendance reward: the start-up chain ends at once.
  // The requests of entering are then forgotten.
  void enterHub(const Json::Value& login = Json::Value());
  // Logs the sample player in and enters the hub coming from `previousScene`; the server
  // answers the daily routine with `dailyRoutine` when given. Nothing is waited for.
  void enterHubFrom(int previousScene, const Json::Value& dailyRoutine = Json::Value());
  // The sample daily-routine reply, with or without the day's attendance reward.
  Json::Value dailyRoutineReply(bool attendance) const;

  // The node at the tag path from the running hub; null when a tag is missing.
  engine::Node* nodeAt(std::initializer_list<int> path) const;
  engine::Node* building(int tag) const;
  engine::Node* icon(int tag) const;
  engine::Node* menuButton() const;
  engine::Node* bottomButton(int tag) const;
  engine::Node* bottomPanel() const;
  // A tap on the middle of the node, handled at the next frame.
  static void tap(const engine::Node* node);
  static void runFor(double seconds);
  // Taps the top popup's button; the popup closes over its animation.
  static void answerPopup(int tag);
  // Frames on the wall clock until `done` holds (the server answers on its own thread).
  static bool pumpUntil(const std::function<bool()>& done);
  // Frames until the server has received `path` and its reply has reached the hub.
  bool waitForReply(const std::string& path);
  // The paths the server received since the hub was entered, in order.
  std::vector<std::string> requestPaths() const;
  int countOf(const std::string& path) const;

  test::TestEnvironment env_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  engine::RefPtr<Scene_Basecamp> hub_;
};

}  // namespace hubtest
