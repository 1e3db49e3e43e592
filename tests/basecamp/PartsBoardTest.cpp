// The monster house's parts board as the player meets it: the held parts seven to a
// row in part-id order over the dimmed house, a tap showing the part's information
// popup and the next touch removing it, a drag opening none, and the close button
// giving the house back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseTabTest.h"
#include "basecamp/BasecampPartInven.h"
#include "basecamp/MaterialInfoLayer.h"
#include "core/DataSheet.h"
#include "core/PartData.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/ScrollLayer.h"

namespace hubtest {
namespace {

using Board = BasecampPartInven;

class PartsBoardTest : public HouseTabTest {
 protected:
  void SetUp() override {
    HouseTabTest::SetUp();
    assets_.writePicture("notice_board.png", 560, 360);
    assets_.writePicture("icon_close.png", 40, 40);
    assets_.writePicture("popup_mini_01.png", 150, 20);
    assets_.writePicture("popup_mini_02.png", 150, 10);
    assets_.writePicture("popup_mini_03.png", 150, 20);
  }
  // The player's parts as (id, count), with table rows for ids the fixture table lacks.
  Board* openBoard(const std::vector<std::pair<int, int>>& parts) {
    Json::Value login = loginReply();
    login["USR_PART"] = Json::Value(Json::arrayValue);
    for (const auto& [id, count] : parts) {
      Json::Value& row = login["USR_PART"].append(Json::Value(Json::objectValue));
      row["part_id"] = id;
      row["part_cnt"] = count;
      auto& table = DataSheet::getInstance()->m_partDataMap;
      if (table.count(id) == 0) {
        PartData added;
        added.part_id = id;
        added.part = "part_extra";
        table[id] = added;
      }
    }
    return dynamic_cast<Board*>(openTab(Basecamp_Home::Tab_Parts, login));
  }
  static std::vector<engine::Sprite*> slots(Board* board) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : board->getScroll()->getContentLayer()->getChildren())
      out.push_back(dynamic_cast<engine::Sprite*>(child));
    return out;
  }
  static engine::Vec2 centreOf(const engine::Node* slot) {
    return slot->getParent()->convertToWorldSpace(slot->getPosition());
  }
};

TEST_F(PartsBoardTest, HeldPartsStandSevenToARowInPartIdOrderWithTheirCounts) {
  // Part 2 at 0 and part 33 never held take no place; 30 to 32 are extra table rows.
  engine::RefPtr<Board> board(
      openBoard({{29, 2}, {1, 12}, {2, 0}, {25, 3}, {26, 1}, {28, 7}, {31, 9}, {30, 4}, {32, 5}}));
  ASSERT_TRUE(board);
  const std::vector<engine::Sprite*> held = slots(board.get());
  std::vector<int> tags;
  for (const engine::Sprite* slot : held) tags.push_back(slot->getTag());
  EXPECT_EQ(tags, (std::vector<int>{1, 25, 26, 28, 29, 30, 31, 32}));
  ASSERT_EQ(held.size(), 8u);
  auto count = [](const engine::Sprite* slot) {
    for (const engine::Node* child : slot->getChildren()) {
      if (const auto* digits = dynamic_cast<const engine::LabelAtlas*>(child))
        return digits->getString();
    }
    return std::string();
  };
  EXPECT_EQ(count(held[0]), "12");
  EXPECT_EQ(count(held[7]), "5");
  const auto* picture = dynamic_cast<const engine::Sprite*>(held[0]->getChildren().front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getTextureName(), "part_gear.png");
  // 64-point slots 69 apart: the eighth starts the second row under the first.
  EXPECT_FLOAT_EQ(held[0]->getPositionX(), 32.0f + 15.0f);
  EXPECT_FLOAT_EQ(held[6]->getPositionX(), 47.0f + 6.0f * 69.0f);
  EXPECT_FLOAT_EQ(held[7]->getPositionX(), held[0]->getPositionX());
  EXPECT_FLOAT_EQ(held[0]->getPositionY() - held[7]->getPositionY(), 69.0f);
  EXPECT_FLOAT_EQ(held[0]->getScale(), Board::kSlotScale);

  struct Rows {
    int held;
    float height;
  };
  for (const Rows& rows : {Rows{1, 64.0f}, Rows{7, 64.0f}, Rows{8, 133.0f}, Rows{15, 202.0f}}) {
    SCOPED_TRACE(rows.held);
    EXPECT_FLOAT_EQ(Board::contentHeight(rows.held), rows.height);
  }
}

TEST_F(PartsBoardTest, TheBoardCoversTheHouseInSightAndTheCloseButtonGivesItBack) {
  engine::RefPtr<Board> board(openBoard({}));
  ASSERT_TRUE(board);
  EXPECT_TRUE(slots(board.get()).empty()) << "an empty frame";
  EXPECT_EQ(board->getDimLayer()->getOpacity(), Board::kDimOpacity);
  EXPECT_FLOAT_EQ(board->getDimLayer()->getScale(), 960.0f / 640.0f);
  EXPECT_TRUE(house_->isVisible());
  EXPECT_FALSE(house_->isTouchEnabled());
  EXPECT_EQ(board->getPreviousLayer(), house_.get());
  EXPECT_FLOAT_EQ(house_->getTab(0)->getParent()->getPosition().x, 0.0f) << "the house stays";

  tap(board->getCloseButton());
  runFor(0.2);
  EXPECT_EQ(board->getParent(), nullptr);
  EXPECT_EQ(current(), house_.get());
  EXPECT_TRUE(house_->isVisible());
  EXPECT_TRUE(house_->isTouchEnabled());
}

TEST_F(PartsBoardTest, ATapShowsThePartsPopupAndTheNextTouchRemovesIt) {
  engine::RefPtr<Board> board(openBoard({{1, 12}, {2, 4}, {26, 1}}));
  ASSERT_TRUE(board);
  const std::vector<engine::Sprite*> held = slots(board.get());
  ASSERT_EQ(held.size(), 3u);

  tap(held[1]);
  runFor(0.1);
  engine::RefPtr<MaterialInfoLayer> first(board->getPartInfo());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getParent(), CommonLayer::getRunningScene());
  EXPECT_EQ(first->getLocalZOrder(), Board::kPopupZOrder);
  EXPECT_FLOAT_EQ(first->getPositionY(), centreOf(held[1]).y);
  EXPECT_EQ(current(), board.get()) << "the popup stands beside the board";

  // Each tap first removes the open popup.
  tap(held[2]);
  runFor(0.1);
  EXPECT_EQ(first->getParent(), nullptr);
  engine::RefPtr<MaterialInfoLayer> second(board->getPartInfo());
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_FLOAT_EQ(second->getPositionX(), centreOf(held[2]).x);

  // A drag over the slots scrolls and opens nothing.
  drag(centreOf(held[0]), centreOf(held[0]) + engine::Vec2(0.0f, -60.0f));
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(board->getPartInfo(), nullptr);

  // Closing takes an open popup along.
  runFor(1.0);
  tap(slots(board.get())[0]);
  runFor(0.1);
  engine::RefPtr<MaterialInfoLayer> third(board->getPartInfo());
  ASSERT_TRUE(third);
  board->close();
  EXPECT_EQ(third->getParent(), nullptr);
}

}  // namespace
}  // namespace hubtest
