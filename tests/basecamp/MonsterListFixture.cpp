#include "MonsterListFixture.h"

#include "engine/director/FrameLoop.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

namespace basecamptest {

void MonsterListTest::SetUp() {
  BasecampTest::SetUp();
  assets_.writePicture("inventory_panel_2.png", 340, 380);
  assets_.writePicture("thumb_blank.png", 64, 64);
  for (int button = 0; button < MonsterInvenLayer::kSortButtonCount; ++button) {
    static const char* const pictures[] = {"inventory_attribute.png", "inventory_attack.png",
                                           "inventory_stamina.png",   "inventory_acquisition.png",
                                           "inventory_tribe.png",     "inventory_rare.png"};
    assets_.writePicture(pictures[button], 48, 40);
  }
}

void MonsterListTest::TearDown() {
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
}

void MonsterListTest::open(int type, int subValue, const Json::Value& extra, int panelType) {
  owner_ = new ListOwner(panelType);
  owner_ = engine::autoreleasedOrNull(owner_, owner_->init());
  ASSERT_NE(owner_, nullptr);
  list_ = MonsterInvenLayer::getInstance();
  list_->removeFromParent();
  owner_->getRightPanel()->addChild(list_);
  owner_->activity(0);
  engine::runFor(0.5, kFrame);
  list_->setInventoryType(type, subValue, extra);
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
