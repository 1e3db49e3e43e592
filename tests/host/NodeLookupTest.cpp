// A script's tag path found in a small tree: untagged nodes are passed through, a
// tagged node must be named, one shown node among hidden namesakes is taken, and a
// path that names none or too many says where; a tap lands on the world centre.
#include <gtest/gtest.h>

#include <string>

#include "NodeLookup.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace {

engine::Node* child(engine::Node* parent, int tag) {
  engine::Node* node = engine::Node::create();
  node->setTag(tag);
  parent->addChild(node);
  return node;
}

// scene ─ (untagged) ─ 5 ─ (untagged) ─ 3
//                        └ 7 ─ 3
//       ├ 2 (hidden)   ├ 2 (shown)
//       └ 4 ─ 1, 4 ─ 1 (two shown under 4)
struct Tree {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::Node* holder = child(scene.get(), engine::Node::kInvalidTag);
  engine::Node* panel = child(holder, 5);
  engine::Node* button = child(child(panel, engine::Node::kInvalidTag), 3);
  engine::Node* inner = child(child(panel, 7), 3);
  engine::Node* hiddenTwo = child(scene.get(), 2);
  engine::Node* shownTwo = child(scene.get(), 2);
  engine::Node* four = child(scene.get(), 4);

  Tree() {
    hiddenTwo->setVisible(false);
    child(four, 1);
    child(four, 1);
  }
};

TEST(NodeLookupTest, TagPathsPassUntaggedNodesAndSayWhereTheyEnd) {
  test::TestEnvironment env;
  Tree tree;
  const struct {
    std::vector<int> path;
    engine::Node* found;
    const char* missing;
  } cases[] = {
      {{5}, tree.panel, ""},
      {{5, 3}, tree.button, ""},  // the 3 under 7 is not reached without naming 7
      {{5, 7, 3}, tree.inner, ""},
      {{2}, tree.shownTwo, ""},
      {{5, 9}, nullptr, "tag 9 names no node under 5"},
      {{6}, nullptr, "tag 6 names no node under the scene"},
      {{3}, nullptr, "tag 3 names no node under the scene"},  // behind the tagged 5
      {{4, 1}, nullptr, "tag 1 names 2 nodes under 4, 2 of them shown"},
  };
  for (const auto& c : cases) {
    const std::string path = tagPathText(c.path);
    std::string missing;
    EXPECT_EQ(nodeAtTagPath(*tree.scene, c.path, missing), c.found) << path;
    EXPECT_EQ(missing, c.missing) << path;
  }

  // Both hidden: neither is taken.
  tree.shownTwo->setVisible(false);
  std::string missing;
  EXPECT_EQ(nodeAtTagPath(*tree.scene, {2}, missing), nullptr);
  EXPECT_EQ(missing, "tag 2 names 2 nodes under the scene, 0 of them shown");
}

TEST(NodeLookupTest, ATapLandsOnTheContentCentreInTheWorld) {
  test::TestEnvironment env;
  Tree tree;
  tree.holder->setPosition(100, 50);
  tree.panel->setContentSize(engine::Size(40, 20));
  tree.panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  tree.panel->setScale(2.0f);
  tree.panel->setPosition(10, 10);
  const engine::Vec2 centre = touchPointOf(*tree.panel);
  EXPECT_FLOAT_EQ(centre.x, 110.0f);
  EXPECT_FLOAT_EQ(centre.y, 60.0f);
}

}  // namespace
