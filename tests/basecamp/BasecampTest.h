#pragma once
// The base-camp screens in tests: a fresh device, the fixture tables, UI texts "T<id>",
// a player record and a scene on stage. Monsters are held by the monster store as a
// reply would bring them; screens are driven through the touch dispatcher on
// simulated frames.
#include <gtest/gtest.h>

#include "core/UserMonster.h"
#include "framework/CommonScene.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace basecamptest {

constexpr float kFrame = 1.0f / 60.0f;

// The scene that holds the window under test; replies reach its current window
// through the scene base.
class BasecampScene : public CommonScene {
 public:
  static BasecampScene* create();
  bool keyBackClicked() override { return false; }

 private:
  BasecampScene() = default;
};

class BasecampTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A monster record as a reply brings it, handed to the monster store.
  static UserMonster monster(int seq, int monId, int level, int enchantLevel = 0);
  static void hold(const UserMonster& record);
  static void hold(int seq, int monId, int level, int enchantLevel = 0);

  static void tap(const engine::Vec2& world);
  static void tapCentreOf(const engine::Node* node);
  // The kind of the top popup; -1 without one.
  static int topPopupKind();
  // Presses a button of the top popup once it has opened.
  static void pressTopPopup(int tag);
  // A press held at a point for `seconds` of frames, then released there.
  static void press(const engine::Vec2& world, float seconds);

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  BasecampScene* scene_ = nullptr;
};

}  // namespace basecamptest
