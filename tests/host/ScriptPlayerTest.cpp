// A script's steps played on a small running scene, as the host plays them: a tap is
// a finger down and up through the touch dispatcher that a menu item answers, the
// back key reaches the layer that takes it, typed text the box being edited, waits
// run on game time, and a node a finger cannot press, a wait that runs out or the
// host's time limit stop the script at the step's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScript.h"
#include "ScriptPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace {

class BackLayer : public engine::Layer {
 public:
  static BackLayer* create() { return engine::createAndInit<BackLayer>(); }
  bool keyBackClicked() override {
    ++presses;
    return true;
  }
  int presses = 0;
};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->runWithScene(scene_.get());
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    scene_->addChild(menu);
    button(menu, 1, {100, 100});
    button(menu, 2, {200, 100})->setEnabled(false);
    engine::Node* hidden = node(scene_.get(), 3, {0, 0});
    hidden->setVisible(false);
    node(hidden, 4, {10, 10});
    engine::Node* clip = node(scene_.get(), 5, {300, 200});
    clip->setContentSize(engine::Size(50, 50));
    clip->setClippingEnabled(true);
    node(clip, 6, {200, 0})->setContentSize(engine::Size(20, 20));
    back_ = BackLayer::create();
    back_->setKeypadEnabled(true);
    scene_->addChild(back_);
    engine::runFrames(1);
  }
  void TearDown() override { engine::Director::getInstance()->resetForTesting(); }

  engine::MenuItem* button(engine::Menu* menu, int tag, const engine::Vec2& at) {
    auto* item =
        engine::MenuItemImage::create("missing.png", "missing.png", [this](engine::Ref* sender) {
          pressed_.push_back(static_cast<engine::Node*>(sender)->getTag());
        });
    item->setTag(tag);
    item->setPosition(at);
    menu->addChild(item);
    return item;
  }
  static engine::Node* node(engine::Node* parent, int tag, const engine::Vec2& at) {
    engine::Node* child = engine::Node::create();
    child->setTag(tag);
    child->setPosition(at);
    parent->addChild(child);
    return child;
  }

  // Plays `text`, with the host's time up after `frameLimit` frames.
  ScriptOutcome play(const std::string& text, int frameLimit = 100000) {
    std::vector<PlayStep> steps;
    std::string error;
    EXPECT_TRUE(parsePlayScript(text, steps, error)) << error;
    int frames = 0;
    ScriptHost host{[&] {
                      if (frames >= frameLimit) return false;
                      ++frames;
                      engine::runFrames(1);
                      return true;
                    },
                    [this](const std::string& line) { said_.push_back(line); }};
    return playScript(steps, host);
  }

  test::TestEnvironment env_;
  engine::RefPtr<engine::Scene> scene_ = engine::Scene::create();
  BackLayer* back_ = nullptr;
  std::vector<int> pressed_;
  std::vector<std::string> said_;
};

TEST_F(ScriptPlayerTest, TapsAndTheBackKeyReachTheGameAsAPlayersWould) {
  const double start = engine::Director::getInstance()->getTotalTime();
  const ScriptOutcome outcome = play("tap 1\nwait 0.5\ntap 100 100\ntap 150 250\nback\n");
  ASSERT_EQ(outcome.result, ScriptOutcome::Result::Played) << outcome.why;
  EXPECT_EQ(pressed_, (std::vector<int>{1, 1})) << "the tap beside the button pressed nothing";
  EXPECT_EQ(back_->presses, 1);
  EXPECT_GE(engine::Director::getInstance()->getTotalTime() - start, 0.5);
  EXPECT_EQ(said_.front(), "line 1 (tap 1)");
  EXPECT_EQ(said_[1], "tap engine::MenuItemImage at 1 (100.0, 100.0)");
  EXPECT_EQ(said_.back(), "back key taken");
}

TEST_F(ScriptPlayerTest, AStepThatCannotBePlayedOrRunsOutStopsAtItsLine) {
  const struct {
    const char* script;
    ScriptOutcome::Result result;
    const char* why;  // the start of it
  } cases[] = {
      {"wait 0.1\ntap 2", ScriptOutcome::Result::StepFailed,
       "line 2 (tap 2): engine::MenuItemImage at 2 is a disabled button"},
      {"tap 3/4", ScriptOutcome::Result::StepFailed,
       "line 1 (tap 3/4): engine::Node at 3/4 is hidden"},
      {"tap 5/6", ScriptOutcome::Result::StepFailed,
       "line 1 (tap 5/6): engine::Node at 5/6 is clipped away at its centre (510.0, 210.0)"},
      {"tap 7", ScriptOutcome::Result::StepFailed,
       "line 1 (tap 7): no node at 7: tag 7 names no node under the scene"},
      {"tap 960.5 10", ScriptOutcome::Result::StepFailed,
       "line 1 (tap 960.5 10): (960.5, 10.0) is off the screen of 960.00x640.00 design points"},
      {"wait-for 7 0.5", ScriptOutcome::Result::StepFailed,
       "line 1 (wait-for 7 0.5): the node at 7 was not shown (tag 7 names no node under the "
       "scene) within 0.5 s: "},
      {"wait-for 3/4 0.5", ScriptOutcome::Result::StepFailed,
       "line 1 (wait-for 3/4 0.5): the node at 3/4 was not shown (it is hidden)"},
      {"type Keeper", ScriptOutcome::Result::StepFailed,
       "line 1 (type Keeper): no edit box has the keyboard open"},
  };
  for (const auto& c : cases) {
    const ScriptOutcome outcome = play(c.script);
    EXPECT_EQ(outcome.result, c.result) << c.script;
    EXPECT_EQ(outcome.why.compare(0, std::string(c.why).size(), c.why), 0)
        << c.script << ": " << outcome.why;
  }
  EXPECT_TRUE(pressed_.empty());

  // The host's time ends a wait: the outcome names the step it was at.
  const ScriptOutcome outOfTime = play("tap 1\nwait 5\nback", 60);
  EXPECT_EQ(outOfTime.result, ScriptOutcome::Result::OutOfTime);
  EXPECT_EQ(outOfTime.why, "line 2 (wait 5)");
  EXPECT_EQ(back_->presses, 0);
}

// As the platform's keyboard does: only the box being edited gets the text, cut to its
// length.
TEST_F(ScriptPlayerTest, TypedTextGoesIntoTheBoxWhoseKeyboardIsOpen) {
  engine::EditBox* closed = engine::EditBox::create(engine::Size(100, 30), "missing.png");
  engine::EditBox* open = engine::EditBox::create(engine::Size(100, 30), "missing.png");
  ASSERT_TRUE(closed && open);
  node(scene_.get(), 8, {0, 0})->addChild(closed);
  scene_->addChild(open);
  open->setMaxLength(8);
  open->openKeyboard();
  const ScriptOutcome outcome = play("type Keeper  of  islands");
  ASSERT_EQ(outcome.result, ScriptOutcome::Result::Played) << outcome.why;
  EXPECT_EQ(open->getText(), "Keeper o");
  EXPECT_EQ(closed->getText(), "");
  EXPECT_EQ(said_.back(), "typed \"Keeper o\"");
}

}  // namespace
