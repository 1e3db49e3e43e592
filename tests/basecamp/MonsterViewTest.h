#pragma once
// The shared monster views in tests: a fresh device with the fixture tables and their
// English texts, sound effects switched on, a plain scene running on simulated frames
// and a window on it that records what its child windows report. Touches go through
// the touch dispatcher as a player's would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace engine {
class Node;
}

namespace basecamptest {

constexpr float kFrame = 1.0f / 30.0f;

class ViewScene : public CommonScene {
 public:
  static ViewScene* create();
  bool keyBackClicked() override { return false; }
  void callback_PopupButton(int kind, int tag) override {
    CommonScene::callback_PopupButton(kind, tag);
  }

 private:
  ViewScene() = default;
};

// The window that opened a view: the tags of what the view reported on closing.
class OwnerWindow : public CommonLayer {
 public:
  static OwnerWindow* create();
  void callback_childLayer(engine::Ref* sender) override;
  std::vector<int> reportedTags;

 private:
  OwnerWindow() = default;
};

class MonsterViewTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Holds the monster of one "USR_MON" row.
  static void hold(const Json::Value& row);
  // A row of seq, monster id, level, enhance level and experience bounds, with the
  // skills at levels 1 to 4 and the first `openRuneCells` rune cells open.
  static Json::Value monsterRow(int seq, int monId, int level, int enhance, int minExp, int exp,
                                int maxExp, int openRuneCells);
  // Reloads the monster table with `evoId` as the evolution of each listed monster.
  static void relinkEvolutions(const std::vector<std::pair<int, int>>& evolutions);
  // The middle of a node, in window points.
  static engine::Vec2 centreOf(const engine::Node* node);
  static void tapAt(const engine::Vec2& point);
  static void pressBack();
  // Sound effect files played since the last clear.
  static std::vector<std::string> playedEffects();
  static std::string uiText(int id);

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  ViewScene* scene_ = nullptr;
  OwnerWindow* owner_ = nullptr;
};

}  // namespace basecamptest
