/*
 * Puts the shared monster list into a test owner and reads back what it lays out. openList does
 * the opening, and the fixture's open only keeps its results. The pictures have to be packaged
 * before that. The readers greyed and teamMarked filter what shown returns, so they keep its order
 * and leave out cards the mode does not list.
 */
#include "MonsterListFixture.h"

#include "engine/director/FrameLoop.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

namespace basecamptest {

void packageListPictures(const test::PackagedAssets& assets) {
  assets.writePicture("inventory_panel_2.png", 340, 380);
  assets.writePicture("thumb_blank.png", 64, 64);
  for (const char* button :
       {"inventory_attribute.png", "inventory_attack.png", "inventory_stamina.png",
        "inventory_acquisition.png", "inventory_tribe.png", "inventory_rare.png"}) {
    assets.writePicture(button, 48, 40);
  }
}

ListOwner* openList(int type, int subValue, const Json::Value& extra, int panelType) {
  auto* owner = new ListOwner(panelType);
  // A failed init gives null here, and the caller has to check for it.
  owner = engine::autoreleasedOrNull(owner, owner->init());
  if (!owner) return nullptr;
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The singleton may still hang under an earlier owner, and a node can have only one parent.
  list->removeFromParent();
  owner->getRightPanel()->addChild(list);
  owner->activity(0);
  // Half a second lets the owner finish entering before the mode is set.
  engine::runFor(0.5, kFrame);
  list->setInventoryType(type, subValue, extra);
  return owner;
}

void MonsterListTest::SetUp() {
  BasecampTest::SetUp();
  packageListPictures(assets_);
}

void MonsterListTest::TearDown() {
  // Tests the pointer first, so a test that never opened the list does not create it here.
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
}

void MonsterListTest::open(int type, int subValue, const Json::Value& extra, int panelType) {
  owner_ = openList(type, subValue, extra, panelType);
  ASSERT_NE(owner_, nullptr);
  list_ = MonsterInvenLayer::getInstance();
}

engine::Vec2 MonsterListTest::centreOf(const engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

engine::Vec2 MonsterListTest::onPanel(float x, float y) const {
  return list_->getPanel()->convertToWorldSpace(engine::Vec2(x, y));
}

std::vector<int> MonsterListTest::greyed() const {
  std::vector<int> seqs;
  for (int seq : shown()) {
    if (list_->getCard(seq)->getGray()) seqs.push_back(seq);
  }
  return seqs;
}

std::vector<int> MonsterListTest::teamMarked() const {
  std::vector<int> seqs;
  for (int seq : shown()) {
    if (list_->getCard(seq)->getTeamMark()->isVisible()) seqs.push_back(seq);
  }
  return seqs;
}

}  // namespace basecamptest
