/*
 * Exercises scene-graph nodes: child order and lookup, inherited visibility and opacity,
 * coordinate conversion, and what becomes of timers, actions and hooks when a node joins or leaves
 * a running scene. The tests of order, lookup and transforms need no scene and work on loose nodes
 * held by RefPtr. Where timers are concerned, frames are stepped by hand, so the number of calls
 * can be compared with the number of frames. The tests of hooks read the order of calls from the
 * fixture's shared log.
 */
#include <cmath>

#include "EngineTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Node.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::Vec2;

std::vector<std::string> childNames(const Node* parent) {
  std::vector<std::string> names;
  for (const Node* child : parent->getChildren()) names.push_back(child->getName());
  return names;
}

Node* namedNode(const std::string& name) {
  Node* node = Node::create();
  node->setName(name);
  return node;
}

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
  struct Case {
    std::vector<std::pair<std::string, int>> added;
    std::vector<std::string> expected;
  };
  // In the third case b and d with z 0 come before a and c with z 1, and within each pair the one
  // added first stays first.
  const Case cases[] = {
      {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
      {{{"a", 2}, {"b", -1}, {"c", 1}, {"d", 0}}, {"b", "d", "c", "a"}},
      {{{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, {"b", "d", "a", "c"}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<Node> parent = Node::create();
    for (const auto& [name, z] : c.added) parent->addChild(namedNode(name), z);
    EXPECT_EQ(childNames(parent.get()), c.expected);
  }

  // A child whose z-order changes goes after the others of its new z-order.
  engine::RefPtr<Node> parent = Node::create();
  Node* a = namedNode("a");
  parent->addChild(a, 1);
  parent->addChild(namedNode("b"), 1);
  parent->addChild(namedNode("c"), 2);
  // The value is the one it already has, yet the child still moves behind b. Setting an equal
  // z-order therefore has an effect and must not be skipped as a shortcut.
  a->setLocalZOrder(1);
  EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"b", "a", "c"}));
  a->setLocalZOrder(3);
  EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(NodeTest, LookupAndRemovalByTagAndName) {
  engine::RefPtr<Node> parent = Node::create();
  Node* first = namedNode("first");
  Node* second = namedNode("second");
  // Both children get tag 7 on purpose. Lookup and removal take the first match only, so the
  // second child is found under the same tag once the first is gone.
  parent->addChild(first, 0, 7);
  parent->addChild(second, 0, 7);
  EXPECT_EQ(parent->getChildByTag(7), first);
  EXPECT_EQ(parent->getChildByName("second"), second);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(first->getParent(), parent.get());

  // Keeps the child alive after its removal, so that it can be checked and added again. The count
  // is read after this reference is taken, so the drop by one is the parent's alone.
  engine::RefPtr<Node> keep = first;
  const unsigned references = first->getReferenceCount();
  parent->removeChildByTag(7);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->getReferenceCount(), references - 1) << "the parent let go of its reference";
  EXPECT_EQ(parent->getChildByTag(7), second);

  second->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);

  // A child that already has a parent is refused rather than shared.
  engine::RefPtr<Node> other = Node::create();
  parent->addChild(first);
  other->addChild(first);
  EXPECT_EQ(first->getParent(), parent.get());
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, HiddenAncestorHidesSubtreeAndOpacityCascades) {
  engine::RefPtr<Node> root = Node::create();
  Node* middle = Node::create();
  Node* leaf = Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  EXPECT_TRUE(leaf->isVisibleInTree());
  middle->setVisible(false);
  // A node's own flag stays as it was. Only the look through its ancestors shows that it is
  // hidden.
  EXPECT_TRUE(leaf->isVisible());
  EXPECT_FALSE(leaf->isVisibleInTree());

  middle->setOpacity(128);
  leaf->setOpacity(128);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 128) << "no cascading by default";
  // Cascading is switched on at the parent that hands its opacity down, not at the child. The
  // result is 128 * 128 / 255 = 64.25, cut to 64.
  middle->setCascadeOpacityEnabled(true);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
}

// Converts a point of the child to world space and back again, so an error in either direction
// shows. With the parent at (100, 100) and scale 2, the point (5, 5) lies at (15, 25) in the
// parent, and 2 * (15, 25) + (100, 100) = (130, 150). A clockwise turn by 90 degrees takes (x, y)
// to (y, -x), so (10, 20) becomes (20, -10).
TEST_F(NodeTest, WorldTransformFollowsPositionAnchorScaleAndRotation) {
  struct Case {
    const char* what;
    Vec2 parentPosition;
    float parentScale;
    float parentRotation;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 nodePoint;
    Vec2 expectedWorld;
  };
  // The child: content 100 x 50 at (10, 20) in its parent.
  const Case cases[] = {
      {"plain offset", {0, 0}, 1, 0, {0, 0}, false, {0, 0}, {10, 20}},
      {"centre anchor", {0, 0}, 1, 0, {0.5f, 0.5f}, false, {50, 25}, {10, 20}},
      {"ignored anchor", {0, 0}, 1, 0, {0.5f, 0.5f}, true, {0, 0}, {10, 20}},
      {"parent moved and scaled", {100, 100}, 2, 0, {0, 0}, false, {5, 5}, {130, 150}},
      {"parent turned 90 clockwise", {0, 0}, 1, 90, {0, 0}, false, {0, 0}, {20, -10}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<Node> parent = Node::create();
    parent->setPosition(c.parentPosition);
    parent->setScale(c.parentScale);
    parent->setRotation(c.parentRotation);
    Node* child = Node::create();
    child->setContentSize({100, 50});
    child->setPosition(10, 20);
    child->setAnchorPoint(c.anchor);
    // When the anchor is ignored, the position is that of the lower left corner. Otherwise it is
    // that of the anchor: with a centre anchor the point (50, 25) of the 100 x 50 content lies at
    // (10, 20).
    child->ignoreAnchorPointForPosition(c.ignoreAnchor);
    parent->addChild(child);

    Vec2 world = child->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3) << c.what;
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3) << c.what;
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3) << c.what;
  }

  engine::RefPtr<Node> node = Node::create();
  node->setContentSize({100, 50});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(200, 100);
  node->setScale(2.0f);
  // The box is in the parent's space and includes the scale. The size doubles to 200 x 100, and
  // half of it is taken off the position: 200 - 100 = 100 and 100 - 50 = 50.
  EXPECT_EQ(node->getBoundingBox(), engine::Rect(100, 50, 200, 100));
  EXPECT_TRUE(node->getBoundingBox().containsPoint({100, 50}));
  EXPECT_FALSE(node->getBoundingBox().containsPoint({99, 50}));
}

TEST_F(NodeTest, TimersAndActionsRunOnlyOnStage) {
  engine::Scene* scene = runScene();
  engine::RefPtr<Node> node = Node::create();
  int fired = 0;
  // Work may be given to a node before it is on stage. It is kept, but stands still until the node
  // enters a running scene.
  node->schedule([&](float) { ++fired; }, "tick");
  node->runAction(engine::DelayTime::create(1.0f));

  engine::runFrames(3);
  EXPECT_EQ(fired, 0) << "not on stage: paused";

  scene->addChild(node.get());
  engine::runFrames(3);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);

  // Removal without cleanup only pauses the work, which suits a node that will be added again. The
  // plain removeFromParent below also drops timers and actions.
  node->removeFromParentAndCleanup(false);
  engine::runFrames(3);
  EXPECT_EQ(fired, 3) << "off stage again: paused";
  EXPECT_TRUE(node->isScheduled("tick")) << "without cleanup the timer stays";

  scene->addChild(node.get());
  node->removeFromParent();
  EXPECT_FALSE(node->isScheduled("tick")) << "cleanup unschedules";
  EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "cleanup stops the actions";
}

TEST_F(NodeTest, LifecycleHooksReachChildrenAddedToARunningParent) {
  RecordingScene* scene = RecordingScene::create("s", &log_);
  director()->runWithScene(scene);
  EXPECT_EQ(log_, (std::vector<std::string>{"s.onEnter@0", "s.onEnterTransitionDidFinish@0"}));
  EXPECT_TRUE(scene->isRunning());

  log_.clear();
  Node* holder = Node::create();
  RecordingScene* inner = RecordingScene::create("inner", &log_);
  holder->addChild(inner);
  // The holder joins with a child already below it, so the hooks have to travel down through a
  // plain node. The scene has finished entering, so the child gets both enter hooks at once. On
  // removal, cleanup comes last, after both exit hooks.
  scene->addChild(holder);
  EXPECT_TRUE(inner->isRunning());
  holder->removeFromParent();
  EXPECT_EQ(log_, (std::vector<std::string>{"inner.onEnter@0", "inner.onEnterTransitionDidFinish@0",
                                            "inner.onExitTransitionDidStart@0", "inner.onExit@0",
                                            "inner.cleanup@0"}));
}

TEST_F(NodeTest, NodeDestroyedWithPendingWorkIsNeverCalledBack) {
  int timerCalls = 0;
  int actionCalls = 0;
  Node* node = Node::create();
  // This reference keeps the node alive over the frame below, as it has no parent to hold it.
  node->retain();
  node->schedule([&](float) { ++timerCalls; }, "tick");
  node->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++actionCalls; })));
  // Without this the timer and the action would stay paused, and the zero further calls at the end
  // would prove nothing.
  node->resume();  // runs off stage too
  engine::runFrames(1);
  EXPECT_EQ(timerCalls, 1);
  EXPECT_EQ(actionCalls, 1);

  node->release();  // the last reference: the node dies with its timer and action set
  engine::runFrames(3);
  EXPECT_EQ(timerCalls, 1);
  EXPECT_EQ(actionCalls, 1);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
  engine::RefPtr<Node> node = Node::create();
  engine::RefPtr<Node> payload = Node::create();
  // Drops the references that the pool still holds from create, so that the count of 1 is the
  // RefPtr's alone.
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(payload->getReferenceCount(), 1u);
  node->setUserObject(payload.get());
  EXPECT_EQ(payload->getReferenceCount(), 2u);
  node->setUserObject(nullptr);
  EXPECT_EQ(payload->getReferenceCount(), 1u);
}

}  // namespace
}  // namespace enginetest
