// The box's inventory extension against the local game server: the add slot offers it,
// the price of the next level is checked against the gems, and the purchase makes room
// in the list.
#include <string>

#include "LoggedInTest.h"
#include "MonsterListFixture.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"

namespace basecamptest {
namespace {

class MonsterListExtensionTest : public LoggedInTest {
 protected:
  void SetUp() override {
    LoggedInTest::SetUp();
    packageListPictures(assets_);
    owner_ = openList(MonsterInvenLayer::Inven_Box);
    ASSERT_NE(owner_, nullptr);
    list_ = MonsterInvenLayer::getInstance();
  }
  void TearDown() override {
    PopupManager::sharedDirector()->clearAllPopup();
    list_->removeFromParent();
    LoggedInTest::TearDown();
  }
  // Scrolled to the end, where the add slot is.
  void tapAddSlot() {
    ScrollLayer* scroll = list_->getScrollLayer();
    list_->setScrollLayerPosition(
        {scroll->getContentLayerPosition().x, scroll->getContentLayerSize().height});
    const MonsterBox* add = list_->getAddSlotCard();
    tap(add->getParent()->convertToWorldSpace(add->getPosition()));
  }
  int visibleBlanks() const {
    int count = 0;
    for (const engine::Sprite* blank : list_->getBlankSlots())
      count += MonsterInvenLayer::isPlaced(blank) ? 1 : 0;
    return count;
  }

  ListOwner* owner_ = nullptr;
  MonsterInvenLayer* list_ = nullptr;
};

TEST_F(MonsterListExtensionTest, TheAddSlotBuysRoomAtThePriceOfTheNextLevel) {
  EXPECT_EQ(list_->getCountLabel()->getString(), "6/60") << "the logged-in player's box";
  EXPECT_EQ(visibleBlanks(), 54);
  tapAddSlot();
  ASSERT_EQ(topPopupKind(), PopupType_InvenExtend);
  EXPECT_TRUE(owner_->reports.empty()) << "the add slot is no card";
  pressTopPopup(kPopupTagYes);
  GameData* data = GameData::sharedDirector();
  ASSERT_TRUE(pumpUntil([data] { return data->userInfo.getInvenCount() == 65; }));
  ASSERT_TRUE(settle());
  const auto bodies = received("/buyItem");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["price_cd"].asString(), "price_inven_add");
  EXPECT_EQ(data->userInfo.gem, 340 - 60) << "level 2 of the price table";
  EXPECT_EQ(list_->getCountLabel()->getString(), "6/65");
  EXPECT_EQ(visibleBlanks(), 59);
  EXPECT_TRUE(list_->isTouchEnabled());
}

TEST_F(MonsterListExtensionTest, ShortGemsOfferTheShopAndTheLastLevelSaysSo) {
  GameData* data = GameData::sharedDirector();
  data->userInfo.gem = 10;
  tapAddSlot();
  pressTopPopup(kPopupTagYes);
  EXPECT_EQ(topPopupKind(), PopupType_YesNo29);
  pressTopPopup(kPopupTagNo);

  // At the last level the popup offers no purchase; a yes from a popup opened before
  // the level changed is told so.
  data->userInfo.inven_add_lv = 2;  // beyond the price table
  tapAddSlot();
  ASSERT_EQ(topPopupKind(), PopupType_InvenExtend);
  pressTopPopup(kPopupTagOk);
  EXPECT_EQ(topPopupKind(), -1);
  list_->callback_PopupButton(PopupType_InvenExtend, kPopupTagYes);
  EXPECT_EQ(topPopupKind(), PopupType_Message);
  pressTopPopup(kPopupTagOk);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(received("/buyItem").empty());
}

}  // namespace
}  // namespace basecamptest
