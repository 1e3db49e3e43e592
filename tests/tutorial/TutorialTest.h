#pragma once
// The tutorial as a new player meets it: the hub's test set-up (device, fixture tables,
// interface texts, local game server), with the tutorial's texts and a five-line story, the pictures whose sizes the
// tutorial's frames depend on, and the local game server on loopback. The tutorial hub
// is entered as the title enters it (the step set, the top bar locked), or the title
// itself is started. Touches go through the touch dispatcher; the game's own waits run on
// simulated frames, the server's replies on the wall clock.
#include <json/value.h>

#include <string>

#include "basecamp/HubTest.h"
#include "engine/base/Types.h"
#include "support/PackagedAssets.h"

class Tutorial_Basecamp_Home;
class Tutorial_Scene_Basecamp;

namespace tutorialtest {

using hubtest::kFrame;
constexpr const char* kStoryLines[] = {"Long ago", "the islands", "woke", "and", "called you"};

class TutorialTest : public hubtest::HubTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the tutorial hub at `step`, as the title does.
  void enterTutorialHub(int step);
  // Starts the title on a device without an account; true once the tutorial hub runs.
  bool startFromTitle();
  // The running tutorial hub, and its monster house when that is the current window.
  Tutorial_Scene_Basecamp* hub() const;
  Tutorial_Basecamp_Home* house() const;

  // Step 1 from the story to the nickname frame: the story tapped through, the platform
  // login skipped, the house tapped, starter slot `slot` chosen and selected.
  void playToNickname(int slot);
  // Types `nickname` into the nickname box and taps the check button.
  void submitNickname(const std::string& nickname);

  static void tapAt(const engine::Vec2& point);
  // Frames until the server has received `path` `count` times and every reply arrived.
  bool waitForRequest(const std::string& path, int count = 1);
  // The decoded body of the last `path` the server received; null when none came.
  Json::Value lastBody(const std::string& path) const;
  static int popupKind();

  test::PackagedAssets assets_;
};

}  // namespace tutorialtest
