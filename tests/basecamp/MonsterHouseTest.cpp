// The monster house as the player opens it from the hub: its tabs in their column at
// the top right, the top bar hidden while it is open and back when it closes.
#include <gtest/gtest.h>

#include "HubTest.h"
#include "basecamp/Basecamp_Home.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonScene.h"
#include "framework/MenuTopUi.h"
#include "world/EnterEventLayer.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

class MonsterHouseTest : public HubTest {
 protected:
  Basecamp_Home* openHouse() {
    enterHub();
    tap(building(Hub::Button_MonsterHouse));
    runFor(0.5);
    CommonScene* scene = CommonLayer::getRunningScene();
    return scene ? dynamic_cast<Basecamp_Home*>(scene->getCurrentLayer()) : nullptr;
  }
};

TEST_F(MonsterHouseTest, TabsStandInAColumnAtTheTopRight) {
  engine::RefPtr<Basecamp_Home> house(openHouse());
  ASSERT_TRUE(house);
  const engine::Size& design = house->getDesignSize();
  for (int tag = 0; tag < Basecamp_Home::kTabCount; ++tag) {
    SCOPED_TRACE(tag);
    engine::MenuItemSprite* tab = house->getTab(tag);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getTag(), tag);
    EXPECT_FLOAT_EQ(tab->getPosition().x, design.width - 40.0f);
    EXPECT_FLOAT_EQ(tab->getPosition().y, design.height - 40.0f - 50.0f * static_cast<float>(tag));
    EXPECT_FLOAT_EQ(tab->getAnchorPoint().x, 1.0f);
    EXPECT_FLOAT_EQ(tab->getAnchorPoint().y, 1.0f);
  }
  EXPECT_TRUE(house->getCloseButton()->isVisible());
}

TEST_F(MonsterHouseTest, ClosingTheHouseBringsTheTopBarBack) {
  engine::RefPtr<Basecamp_Home> house(openHouse());
  ASSERT_TRUE(house);
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  EXPECT_FALSE(bar->isVisible());
  tap(house->getCloseButton());
  runFor(0.5);
  EXPECT_EQ(house->getParent(), nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->getType(), 0);
  EXPECT_EQ(CommonLayer::getRunningScene()->getCurrentLayer(), nullptr);
  EXPECT_TRUE(hub_->isTouchEnabled());
}

}  // namespace
}  // namespace hubtest
