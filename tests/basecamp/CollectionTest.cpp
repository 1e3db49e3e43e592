// The collection window as the player meets it, against the local game server: rows
// ordered by state and table order, the count and bar of received rewards, greyed
// cards, the receive button of a complete collection, a refused reward, a drag that
// sends nothing, and a long press that opens the detail page of a member.
#include <vector>

#include "basecamp/BasecampHomeCollection.h"
#include "basecamp/CollectionListBox.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "core/CollectionData.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

namespace basecamptest {
namespace {

// Table collections 1 (101, 102, 103) and 2 (104, 107, 110, 113), with these two:
constexpr int kComplete = 3;  // 101 and 104 in slots 1 and 3
// The login lists this one as already received, so it counts from the start.
constexpr int kReceived = 4;  // 101

// Writes into the shared data sheet and replaces a row with the same id. A member of 0 is an empty
// slot, and the list must fit the slots of `row.mon`.
void addCollection(int id, std::vector<int> members) {
  collectionData row;
  row.collection_id = id;
  for (size_t slot = 0; slot < members.size(); ++slot) row.mon[slot] = members[slot];
  row.reward_type = 1;
  row.reward_value = 100;
  DataSheet::getInstance()->m_collectionDataMap[id] = row;
}

class CollectionTest : public test::PlayerWindowTest {
 protected:
  // The picture has to exist before a window builds its rows. Its size is given in points and
  // written in pixels: at a scale factor of 2, 550 x 105 points become 1100 x 210 pixels.
  void SetUp() override {
    PlayerWindowTest::SetUp();
    // The row picture decides the rows' size.
    const float pixelsPerPoint = engine::Director::getInstance()->getContentScaleFactor();
    assets_.writePicture("collection_fusion_box.png", static_cast<int>(550 * pixelsPerPoint),
                         static_cast<int>(105 * pixelsPerPoint));
  }

  // The table rows are added before the login and the window. Owning 101 and 104 completes
  // collection 3, while 1 and 2 each have just one of their members.
  BasecampHomeCollection* openWindow() {
    addCollection(kComplete, {101, 0, 104});
    addCollection(kReceived, {101});
    Json::Value login = loginReply();
    login["USR_COL_MON"] = Json::Value(Json::arrayValue);
    for (int monster : {101, 104}) {
      Json::Value owned;
      owned["mon_id"] = monster;
      owned["cnt"] = 1;
      login["USR_COL_MON"].append(owned);
    }
    login["USR_COLLECTION"] = Json::Value(Json::arrayValue);
    login["USR_COLLECTION"].append(Json::Value());
    login["USR_COLLECTION"][0]["collection_id"] = kReceived;
    logIn(login);
    return show();
  }

  // Refreshes the shared window before activating it. Calling this again after a close is what
  // puts the rows into their new order.
  static BasecampHomeCollection* show() {
    BasecampHomeCollection* window = BasecampHomeCollection::getInstance()->refresh(true);
    window->activity(0);
    runFor(0.2);
    return window;
  }

  // Collection ids from the top of the list down.
  static std::vector<int> order(const BasecampHomeCollection* window) {
    // Sorted by height, since the order of getRows() need not be the order on screen; a larger y
    // is higher up.
    std::vector<const CollectionListBox*> rows(window->getRows().begin(), window->getRows().end());
    std::sort(rows.begin(), rows.end(), [](const CollectionListBox* a, const CollectionListBox* b) {
      return a->getPositionY() > b->getPositionY();
    });
    std::vector<int> ids;
    for (const CollectionListBox* row : rows) ids.push_back(row->getCollection()->collection_id);
    return ids;
  }

  // Null when the id has no row. The tests pass ids they know to be shown and use the result
  // unchecked.
  static CollectionListBox* row(const BasecampHomeCollection* window, int id) {
    for (CollectionListBox* shown : window->getRows()) {
      if (shown->getCollection()->collection_id == id) return shown;
    }
    return nullptr;
  }

  test::PackagedAssets assets_;

  // The button's box is in the row's coordinates, so the row converts its centre to the world
  // point a touch needs.
  static engine::Vec2 buttonPoint(const CollectionListBox* shown) {
    const engine::Rect& button = shown->getButton()->getBoundingBox();
    return shown->convertToWorldSpace({button.getMidX(), button.getMidY()});
  }
};

TEST_F(CollectionTest, RowsAreOrderedByStateThenTableOrderUnderTheReceivedCount) {
  BasecampHomeCollection* window = openWindow();
  EXPECT_EQ(order(window), (std::vector<int>{kComplete, 1, 2, kReceived}))
      << "waiting rewards first, received ones last";
  // One received collection out of four table rows, which makes the bar 1 / 4 = 25 percent.
  EXPECT_EQ(window->getCountLabel()->getString(), "T28(1/4)");
  EXPECT_FLOAT_EQ(window->getProgressBar()->getPercentage(), 25.0f);

  const CollectionListBox* first = row(window, 1);
  ASSERT_EQ(first->getCards().size(), 3u);
  EXPECT_FALSE(first->getCards()[0]->getGray()) << "owned once";
  EXPECT_TRUE(first->getCards()[1]->getGray()) << "never owned";
  // The dimmed button has no touch width, in line with a tap on it sending nothing.
  EXPECT_TRUE(first->getSelectButtonBoundingBox().size.width == 0.0f);
  EXPECT_EQ(first->getButton()->getColor(), engine::Color3B(100, 100, 100));

  const CollectionListBox* gap = row(window, kComplete);
  // An empty slot makes no card, so index 1 here is the monster in slot 3. Slots 1 and 3 lie two
  // steps apart: with a card width of 80 that is 2 x (80 + 10) = 180.
  ASSERT_EQ(gap->getCards().size(), 2u);
  const float w = gap->getCards()[0]->getContentSize().width;
  EXPECT_FLOAT_EQ(gap->getCards()[1]->getPositionX() - gap->getCards()[0]->getPositionX(),
                  2.0f * (w + 10.0f))
      << "the empty second slot leaves its gap";
  EXPECT_NE(row(window, kReceived)->getReceivedNote(), nullptr);
  EXPECT_FALSE(row(window, kReceived)->getButton()->isVisible());
  window->closeButtonClick(nullptr);
}

TEST_F(CollectionTest, ACompleteCollectionIsReceivedOnceAndMovesDownWhenShownAgain) {
  BasecampHomeCollection* window = openWindow();
  // The log length before any tap; waitForAnswer takes it to tell a new request from earlier ones.
  const size_t before = received("/collection").size();
  tapAt(buttonPoint(row(window, 1)));
  runFor(0.2);
  EXPECT_EQ(received("/collection").size(), before) << "an incomplete collection's button is dim";

  tapAt(buttonPoint(row(window, kComplete)));
  ASSERT_TRUE(waitForAnswer("/collection", before));
  runFor(0.1);
  EXPECT_EQ(received("/collection").back()["col_id"].asInt(), kComplete);
  EXPECT_NE(row(window, kComplete)->getReceivedNote(), nullptr);
  EXPECT_EQ(window->getCountLabel()->getString(), "T28(2/4)");
  EXPECT_FLOAT_EQ(window->getProgressBar()->getPercentage(), 50.0f);
  // Receiving changes the row, count and bar at once, but the rows are not sorted again until the
  // window is refreshed.
  EXPECT_EQ(order(window).front(), kComplete) << "it stays in place while shown";

  // The server refuses a second reward of it.
  window->requestCollection(row(window, kComplete));
  // The first reward is already in the log, hence one more than before. The refusal must leave the
  // count at 2 of 4.
  ASSERT_TRUE(waitForAnswer("/collection", before + 1));
  runFor(0.3);
  EXPECT_EQ(popupMessage(), "collection already received");
  PopupManager::sharedDirector()->popPopup(false);
  EXPECT_EQ(window->getCountLabel()->getString(), "T28(2/4)");

  window->closeButtonClick(nullptr);
  EXPECT_EQ(window->getParent(), nullptr);
  window = show();
  // Both received collections are now at the end, and between themselves they keep table order, 3
  // before 4.
  EXPECT_EQ(order(window), (std::vector<int>{1, 2, kComplete, kReceived}));
  window->closeButtonClick(nullptr);
}

// Starts on the button of the complete collection, where a plain tap would send the request, so it
// is the 60 point movement that holds it back.
TEST_F(CollectionTest, ADragFromTheReceiveButtonSendsNothing) {
  BasecampHomeCollection* window = openWindow();
  const size_t before = received("/collection").size();
  const engine::Vec2 from = buttonPoint(row(window, kComplete));
  drag(from, from + engine::Vec2(0.0f, -60.0f));
  runFor(0.3);
  EXPECT_EQ(received("/collection").size(), before);
  window->closeButtonClick(nullptr);
}

// Presses twice for 0.8 s: first on the row's middle, where the empty second slot has no card,
// then on a card. The first press shows that the hold alone opens nothing.
TEST_F(CollectionTest, ALongPressOnAMemberCardOpensItsDetailPage) {
  BasecampHomeCollection* window = openWindow();
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const CollectionListBox* gap = row(window, kComplete);
  const engine::Rect empty(gap->getContentSize().width / 2.0f, 80.0f, 1.0f, 1.0f);
  touches->touchBegan(0, gap->convertToWorldSpace(empty.origin));
  runFor(0.8);
  touches->touchEnded(0, gap->convertToWorldSpace(empty.origin));
  runFor(0.1);
  EXPECT_EQ(scene_->getCurrentLayer(), window) << "no card under the press";

  // Index 1 is monster 104 in the third slot, the id expected on the page. The card's position is
  // relative to the row, so the row converts it.
  const engine::Node* card = gap->getCards()[1];
  const engine::Vec2 at = gap->convertToWorldSpace(card->getPosition());
  touches->touchBegan(0, at);
  runFor(0.8);
  touches->touchEnded(0, at);
  runFor(0.1);
  MonsterInfoLayer* page = MonsterInfoLayer::pSingleton;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(scene_->getCurrentLayer(), page);
  EXPECT_EQ(page->getMode(), MonsterInfoLayer::Mode_Plain);
  ASSERT_NE(page->getRow(), nullptr);
  EXPECT_EQ(page->getRow()->getId(), 104);
  EXPECT_EQ(page->getSeq(), 0) << "the table monster, not an owned one";
  // The detail page is the current layer above the collection window, so it is closed first and
  // given frames to leave.
  page->close();
  runFor(0.3);
  window->closeButtonClick(nullptr);
}

// The table is cleared after the login and before the window is shown. With no rows the percentage
// has a total of 0 and must still come out as 0. The 1 in the count cannot stem from a table row,
// as there are none.
TEST_F(CollectionTest, AnEmptyTableLeavesTheBarEmpty) {
  logIn();
  DataSheet::getInstance()->m_collectionDataMap.clear();
  BasecampHomeCollection* window = show();
  EXPECT_TRUE(window->getRows().empty());
  EXPECT_FLOAT_EQ(window->getProgressBar()->getPercentage(), 0.0f);
  EXPECT_EQ(window->getCountLabel()->getString(), "T28(1/0)");
  window->closeButtonClick(nullptr);
}

}  // namespace
}  // namespace basecamptest
