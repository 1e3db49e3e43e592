/*
 * Runs engine actions on a node in simulated time and checks the node's state after an exact
 * number of frames. The fixture puts one node on a running scene, and its frame counter moves in
 * step with the engine so that callbacks can log the frame they ran in. The tests go from
 * sequences, timing and end values to pausing, stopping and removal in the middle of a frame, and
 * end with composites built from missing parts.
 */
#include "EngineTestFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FrameLoop.h"

namespace enginetest {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;

class ActionTest : public EngineTest {
 protected:
  // The base SetUp comes first because it sets the simulated clock. Both pointers are plain: the
  // scene owns node_, so a test that takes the node out of the tree must hold its own reference to
  // go on reading it.
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
    node_ = Node::create();
    scene_->addChild(node_);
  }

  // A callback that notes "name@frame" in marks_.
  std::function<void()> marker(const std::string& name) {
    // The name is copied, but frame_ is read through this when the callback runs, so the mark
    // shows the frame of the call and not the frame in which the action was built.
    return [this, name] { marks_.push_back(name + "@" + std::to_string(frame_)); };
  }
  // Frames of 0.1 s, numbered from 1.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the engine steps, so that a callback in the very first frame already reads
      // 1.
      ++frame_;
      engine::runFrames(1, 0.1f);
    }
  }

  engine::Scene* scene_ = nullptr;
  Node* node_ = nullptr;
  std::vector<std::string> marks_;
  int frame_ = 0;
};

TEST_F(ActionTest, SequenceRunsCallbacksInTheFrameTheirTurnComes) {
  // The first frame already counts 0.1 s, so the 0.3 s delay ends in frame 3, and both callbacks
  // behind it run in that same frame because they take no time. The move then covers 0.3 s to 0.5
  // s: frame 4 is its half, x = 5, and frame 5 ends it and runs the last callback.
  node_->runAction(Sequence::create(CallFunc::create(marker("start")), DelayTime::create(0.3f),
                                    CallFunc::create(marker("a")), CallFunc::create(marker("b")),
                                    engine::MoveBy::create(0.2f, {10, 0}),
                                    CallFunc::create(marker("end"))));
  runFrames(3);
  EXPECT_EQ(marks_, (std::vector<std::string>{"start@1", "a@3", "b@3"}));
  runFrames(1);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 5.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
  runFrames(1);
  EXPECT_EQ(marks_.back(), "end@5");
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirTarget) {
  using Reader = float (*)(const Node*);
  const Reader y = [](const Node* n) { return n->getPositionY(); };
  const Reader scale = [](const Node* n) { return n->getScaleX(); };
  const Reader rotation = [](const Node* n) { return n->getRotation(); };
  const Reader opacity = [](const Node* n) { return float(n->getOpacity()); };
  const Reader red = [](const Node* n) { return float(n->getColor().r); };
  struct Case {
    const char* what;
    // Holds a reference because all the actions are built before the first case runs, and the
    // autorelease pool is emptied at the end of each frame. Without it the later actions would be
    // gone before their turn.
    engine::RefPtr<engine::FiniteTimeAction> action;
    Reader read;
    float expected;
  };
  // Each action takes 0.4 s in all: Repeat as 4 runs of 0.1 s, Spawn as the longer of its two
  // parts. Some expected values are derived: TintBy would reach 100 + 300 = 400 but stops at 255,
  // Spawn adds 2 + 3, and RotateTo turns from 0 back by 10 degrees yet must read 350, not -10.
  const Case cases[] = {
      {"MoveTo", engine::MoveTo::create(0.4f, {30, 40}), y, 40.0f},
      {"JumpTo lands", engine::JumpTo::create(0.4f, {30, 0}, 50.0f, 3), y, 0.0f},
      {"ScaleBy", engine::ScaleBy::create(0.4f, 3.0f), scale, 3.0f},
      {"RotateTo the short way", engine::RotateTo::create(0.4f, 350.0f), rotation, 350.0f},
      {"RotateBy", engine::RotateBy::create(0.4f, -90.0f), rotation, -90.0f},
      {"FadeOut", engine::FadeOut::create(0.4f), opacity, 0.0f},
      {"TintBy is held at 255", engine::TintBy::create(0.4f, 300, 0, 0), red, 255.0f},
      {"EaseInOut", engine::EaseInOut::create(engine::MoveBy::create(0.4f, {0, 8}), 2), y, 8.0f},
      {"EaseExponentialOut",
       engine::EaseExponentialOut::create(engine::MoveBy::create(0.4f, {0, 8})), y, 8.0f},
      {"Repeat", engine::Repeat::create(engine::MoveBy::create(0.1f, {0, 1}), 4), y, 4.0f},
      {"Spawn",
       engine::Spawn::create(engine::MoveBy::create(0.4f, {0, 2}),
                             engine::MoveBy::create(0.2f, {0, 3})),
       y, 5.0f},
  };
  for (const Case& c : cases) {
    // The cases share one node, so everything they change is set back first. The relative actions
    // build on the starting value, and a case that failed to finish must not run on into the next.
    node_->stopAllActions();
    node_->setPosition(0, 0);
    node_->setScale(1.0f);
    node_->setRotation(0);
    node_->setOpacity(255);
    node_->setColor({100, 100, 100});
    node_->runAction(c.action.get());
    // 23 frames of 1/60 s make about 0.383 s, just short of the end; the 24th reaches 0.4 s. An
    // action that ends a frame early or late through rounding fails one of the two counts.
    engine::runFrames(23, 1.0f / 60.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1) << c.what << ": not done before 0.4 s";
    engine::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0) << c.what << ": done at 0.4 s";
    EXPECT_NEAR(c.read(node_), c.expected, 1e-4) << c.what;
  }
}

TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
  node_->setRotation(10);
  node_->runAction(engine::RotateTo::create(1.0f, 350.0f));
  // Half of the 1 s turn. Going from 10 to 350 by way of 0 is -20 degrees, so the half is 10 - 10
  // = 0; the long way, +340 degrees, would stand at 180.
  runFrames(5);
  EXPECT_NEAR(node_->getRotation(), 0.0f, 1e-4) << "half of the 20 degrees back";
}

TEST_F(ActionTest, MovesRunningTogetherAddUp) {
  // Both actions write the same position, so each has to add its own change to what is there.
  // Writing start plus change would let one wipe out the other's axis.
  node_->runAction(engine::MoveBy::create(1.0f, {100, 0}));
  node_->runAction(engine::MoveBy::create(1.0f, {0, 50}));
  runFrames(10);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 100.0f);
  EXPECT_FLOAT_EQ(node_->getPositionY(), 50.0f);
}

TEST_F(ActionTest, RepeatForeverAndSpeed) {
  int calls = 0;
  node_->runAction(engine::RepeatForever::create(
      Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; }))));
  auto* fast = engine::Speed::create(engine::MoveBy::create(1.0f, {10, 0}), 2.0f);
  node_->runAction(fast);
  // 0.5 s holds two full runs of 0.2 s with 0.1 s left over. At double speed the 1 s move is
  // finished in the same time.
  runFrames(5);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1) << "only the endless one is left";
  // The time left over carries on: 0.5 s + 1.0 s = 1.5 s, which is seven full runs of 0.2 s, so
  // five more calls come out of this single frame.
  engine::runFrames(1, 1.0f);  // one long frame catches up five runs
  EXPECT_EQ(calls, 7);
}

TEST_F(ActionTest, TagsPausingAndStopping) {
  auto* tagged = engine::MoveBy::create(1.0f, {10, 0});
  tagged->setTag(42);
  node_->runAction(tagged);
  node_->runAction(engine::DelayTime::create(1.0f));
  EXPECT_EQ(node_->getActionByTag(42), tagged);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2);

  // The move makes 1 unit a frame. Two frames, five paused ones and one more give x = 3; if the
  // pause gathered time, x would be 8.
  runFrames(2);
  node_->pause();
  runFrames(5);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 2.0f) << "paused actions gather no time";
  node_->resume();
  runFrames(1);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 3.0f);

  node_->stopActionByTag(42);
  EXPECT_EQ(node_->getActionByTag(42), nullptr);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, BlinkEndsAsVisibleAsItStarted) {
  node_->runAction(engine::Blink::create(1.0f, 2));
  // Two blinks in 1 s take 0.5 s each and start hidden: the node is hidden at 0.1 s and back in
  // view at 0.3 s.
  runFrames(1);
  EXPECT_FALSE(node_->isVisible());
  runFrames(2);
  EXPECT_TRUE(node_->isVisible());
  // Hiding the node by hand halfway must not change the end, since the state to restore is the one
  // found at the start.
  node_->setVisible(false);
  runFrames(7);
  EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionTest, RemoveSelfInASequenceTakesTheNodeAwaySafely) {
  // The scene's reference goes when the node removes itself, so this one keeps node_ readable for
  // the checks below. The final count of 1 shows that no action still holds the node.
  engine::RefPtr<Node> watcher = node_;
  bool after = false;
  node_->runAction(Sequence::create(DelayTime::create(0.1f), engine::Hide::create(),
                                    engine::RemoveSelf::create()));
  node_->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { after = true; })));
  runFrames(1);
  EXPECT_EQ(node_->getParent(), nullptr);
  EXPECT_FALSE(node_->isVisible());
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0) << "cleanup stopped the other sequence";
  // Carries the time to 1.1 s, well past the 0.5 s at which the second sequence would have set the
  // flag.
  runFrames(10);
  EXPECT_FALSE(after);
  EXPECT_EQ(watcher->getReferenceCount(), 1u);
}

// One node's action reaching into another node whose actions run later in the same frame.
TEST_F(ActionTest, ActionsMayStopOrRemoveANodeThatStepsLaterInTheFrame) {
  struct Case {
    const char* name;
    std::function<void(Node*)> reach;
    bool stillInTree;
  };
  const Case cases[] = {
      {"removed from the tree and freed", [](Node* other) { other->removeFromParent(); }, false},
      {"all its actions stopped", [](Node* other) { other->stopAllActions(); }, true},
      {"its action stopped by tag", [](Node* other) { other->stopActionByTag(7); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* other = Node::create();
    scene_->addChild(other);
    // Left null in the removal case on purpose: an extra reference would keep other alive, and the
    // test would no longer cover a node freed while the frame is still stepping actions.
    engine::RefPtr<Node> survivor = c.stillInTree ? other : nullptr;
    bool otherRan = false;
    bool reacherWentOn = false;
    // node_ got its first action before other, so it steps first; by the second frame
    // the scene holds the only reference to other.
    node_->runAction(Sequence::create(DelayTime::create(0.2f),
                                      CallFunc::create([&] { c.reach(other); }),
                                      CallFunc::create([&] { reacherWentOn = true; })));
    // Due at 0.2 s like the reaching callback, so both fall in frame 2. It is the reach, earlier
    // in that frame, that must keep this callback from running.
    auto* late =
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { otherRan = true; }));
    late->setTag(7);
    other->runAction(late);

    runFrames(3);
    EXPECT_TRUE(reacherWentOn);
    EXPECT_FALSE(otherRan) << "a stopped action never steps again";
    if (survivor) {
      EXPECT_EQ(survivor->getParent(), scene_);
      EXPECT_EQ(survivor->getNumberOfRunningActions(), 0);
      survivor->removeFromParent();
    }
  }
}

TEST_F(ActionTest, CompositesRefuseMissingParts) {
  EXPECT_EQ(Sequence::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
  // One missing part refuses the whole sequence, even next to a valid one.
  EXPECT_EQ(Sequence::create(DelayTime::create(1), static_cast<engine::FiniteTimeAction*>(nullptr)),
            nullptr);
  EXPECT_EQ(engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(engine::EaseIn::create(nullptr, 2), nullptr);
}

}  // namespace
}  // namespace enginetest
