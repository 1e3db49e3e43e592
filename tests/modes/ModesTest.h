#pragma once
// A social screen test: a fresh device, the fixture tables, UI texts "T<id>" (a few with
// placeholders the tests read back), the pictures whose sizes place what is touched, the local game server and its chat endpoint on
// loopback as the server, and the sample player logged in through it. A hub-like scene
// runs that hands replies and platform answers to its current window. Touches go
// through the touch dispatcher; the game's waits run on simulated frames, waits for the
// server on the wall clock. The rest is reset after every test (support/ProcessReset.h).
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "framework/CommonScene.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

// Failure messages show JSON values as text.
namespace Json {
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.toStyledString(); }
}  // namespace Json

class CommonPopup;

namespace modestest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerAccount = 10001;  // the sample player
constexpr int kPlayerGuild = 501;

class HubLikeScene : public CommonScene {
 public:
  // Public for createAndInit; build it with create().
  HubLikeScene() = default;
  static HubLikeScene* create();
  bool keyBackClicked() override { return false; }
  void callback_network(int requestId, int subId) override;
  void callback_account() override;
  std::vector<int> replies;
};

class ModesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames on the wall clock until `done` holds; false after 20 s.
  static bool pumpUntil(const std::function<bool()>& done);
  // Frames until the scene heard one more reply.
  bool waitForReply();
  static void tap(const engine::Vec2& point);
  static void tapCentreOf(const engine::Node* node);
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> received(const std::string& path) const;
  // The open popup on top, or null.
  static CommonPopup* topPopup();
  // Taps the button of `tag` of the top popup.
  static void tapPopupButton(int tag);
  static std::string topPopupText();

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  HubLikeScene* scene_ = nullptr;
};

}  // namespace modestest
