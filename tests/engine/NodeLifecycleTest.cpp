#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/scene/Node.h"

namespace {

// A node that, leaving the stage, takes a sibling off its parent.
class SiblingRemover : public engine::Node {
 public:
  engine::Node* sibling = nullptr;
  void onExit() override {
    Node::onExit();
    if (sibling) sibling->removeFromParentAndCleanup(true);
    sibling = nullptr;
  }
};

// Counts the hooks it gets and notes its own end.
class Watched : public engine::Node {
 public:
  int* exits = nullptr;
  bool* destroyed = nullptr;
  ~Watched() override { *destroyed = true; }
  void onExit() override {
    Node::onExit();
    ++*exits;
  }
};

class NodeLifecycleTest : public enginetest::EngineTest {};

TEST_F(NodeLifecycleTest, AChildRemovingASiblingDuringTheWalksIsSafe) {
  for (bool removeAll : {false, true}) {
    SCOPED_TRACE(removeAll ? "removeAllChildren" : "leaving the stage");
    engine::Scene* scene = runScene();
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    auto* remover = engine::createAndInit<SiblingRemover>();
    auto* watched = engine::createAndInit<Watched>();
    int exits = 0;
    bool destroyed = false;
    watched->exits = &exits;
    watched->destroyed = &destroyed;
    remover->sibling = watched;
    parent->addChild(remover);
    parent->addChild(watched);
    director()->mainLoop(1.0f / 60);  // drain: the parent now owns both

    if (removeAll) {
      parent->removeAllChildrenWithCleanup(true);
      EXPECT_TRUE(parent->getChildren().empty());
    } else {
      parent->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(exits, 1);  // once, from its own removal
    director()->mainLoop(1.0f / 60);
    if (removeAll) {
      EXPECT_TRUE(destroyed);
    }
    director()->resetForTesting();
  }
}

}  // namespace
