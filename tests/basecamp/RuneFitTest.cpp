// The laboratory's rune screen as the player meets it, against the local game server:
// a monster chosen in the list shows its board, a rune picked in the rune list stands on
// the first cell where it fits and is fitted without a drag, a drag snaps it to the
// nearest cell where it fits, a refused fitting is explained and checked again, and a
// fitted rune is removed for gold or destroyed.
#include <string>

#include "MonsterListFixture.h"
#include "basecamp/BasecampLabRune.h"
#include "basecamp/Basecamp_Lab.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/RuneBox.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/UserDefaultKey.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

namespace basecamptest {
namespace {

using Screen = BasecampLabRune;
using namespace RuneBoard;

// The board is four cells wide, so eight open cells fill rows 0 and 1 completely.
constexpr int kMonster = 1;        // rows 0 and 1 open
constexpr int kNarrowMonster = 2;  // cells 0 to 3 open
constexpr int kOneCell = 71;       // removal 100 gold
constexpr int kThreeAcross = 72;
constexpr int kThreeDown = 73;
constexpr int kSquare = 74;

// A free rune that still exists. Only the sequence number and the tile shape vary, so a different
// result between two runes comes from the shape.
Json::Value runeRow(int seq, int tile) {
  Json::Value row(Json::objectValue);
  row["seq"] = seq;
  row["rune_id"] = 1;
  row["rune_grade"] = 1;
  row["rune_tile"] = tile;
  row["equip_yn"] = 0;
  row["del_yn"] = 0;
  row["unequip_price"] = 100;
  return row;
}

// Holds the laboratory and its rune screen for one test. openScreen or openRuneList has to run
// first, because the other helpers work on screen_ or on the list singletons that it brings up.
class RuneFitTest : public test::PlayerWindowTest {
 protected:
  void SetUp() override {
    PlayerWindowTest::SetUp();
    packageListPictures(assets_);
    assets_.writePicture("rune_box.png", 300, 300);
    assets_.writePicture("rune_box_2.png", 46, 46);
  }

  // The sample player with boards on monsters 1 and 2 and four free runes, in the
  // laboratory's rune screen once it has slid in.
  Screen* openScreen() {
    // The boards and runes are written into the login reply before logIn, so the game data holds
    // them before the laboratory is created.
    Json::Value login = loginReply();
    for (Json::Value& monster : login["USR_MON"]) {
      const int seq = monster["seq"].asInt();
      // Cells open in index order: 8 opens cells 0 to 7, 4 opens cells 0 to 3, and any other
      // monster gets a board with every cell closed.
      const int open = seq == kMonster ? 8 : seq == kNarrowMonster ? 4 : 0;
      monster["rune_slot"] = Json::Value(Json::arrayValue);
      monster["rune_equip"] = Json::Value(Json::arrayValue);
      for (int i = 0; i < kCellCount; ++i) {
        monster["rune_slot"].append(i < open);
        monster["rune_equip"].append(0);
      }
    }
    // Replacing the array drops any runes the sample reply had, so the first place found depends
    // on these four alone.
    login["USR_RUNE"] = Json::Value(Json::arrayValue);
    login["USR_RUNE"].append(runeRow(kOneCell, Tile_One));
    login["USR_RUNE"].append(runeRow(kThreeAcross, Tile_ThreeAcross));
    login["USR_RUNE"].append(runeRow(kThreeDown, Tile_ThreeDown));
    login["USR_RUNE"].append(runeRow(kSquare, Tile_Square));
    logIn(login);
    lab_ = Basecamp_Lab::create();
    lab_->activity(0);
    runFor(kFrame);
    tap(lab_->getTab(Basecamp_Lab::Tab_Rune));
    runFor(0.6);
    // The cast gives null when another layer is current, which is why each test asserts on the
    // result before using it.
    screen_ = dynamic_cast<Screen*>(scene_->getCurrentLayer());
    return screen_.get();
  }

  // The screen with `monster` chosen and the rune list on the right; null when it
  // did not open.
  Screen* openRuneList(int monster) {
    // A failed assertion inside chooseMonster ends only that helper, so the frame check below is
    // what tells the caller that the list did not open.
    if (!openScreen()) return nullptr;
    chooseMonster(monster);
    pressButton(Screen::Button_RuneList);
    return screen_->getRightFrame() == Screen::Frame_Runes ? screen_.get() : nullptr;
  }

  void chooseMonster(int seq) {
    MonsterBox* card = MonsterInvenLayer::getInstance()->getCard(seq);
    ASSERT_NE(card, nullptr);
    // A node's position is in its parent's coordinates, so the parent does the conversion to the
    // world point the touch needs.
    tapAt(card->getParent()->convertToWorldSpace(card->getPosition()));
    runFor(0.1);
  }

  void pressButton(int tag) {
    tap(screen_->getButton(tag));
    // Long enough for the right half to slide out and back, so callers see the panel at rest.
    runFor(0.6);
  }

  // A tap on the rune's box in the rune list.
  static void pickRune(int seq) {
    RuneBox* box = RuneInvenLayer::getInstance()->getBox(seq);
    ASSERT_NE(box, nullptr);
    // A rune that is fitted or destroyed has no visible box in this mode, so picking one fails
    // here instead of tapping an empty spot.
    ASSERT_TRUE(box->isVisible());
    tapAt(box->getParent()->convertToWorldSpace(box->getPosition()));
    runFor(0.1);
  }

  // Cell and icon positions are local to the board, while drags take world points.
  engine::Vec2 onBoard(const engine::Vec2& local) const {
    return screen_->getBoard()->convertToWorldSpace(local);
  }

  // The fitting body the server received last.
  Json::Value lastFitting() const {
    const std::vector<Json::Value> bodies = received("/monsterRuneEquip");
    return bodies.empty() ? Json::Value() : bodies.back();
  }

  void fitAndWait() {
    // Counted before the tap so that the answer to an earlier fitting is not taken for this one.
    const size_t before = received("/monsterRuneEquip").size();
    tap(screen_->getButton(Screen::Button_Fit));
    ASSERT_TRUE(waitForAnswer("/monsterRuneEquip", before));
    runFor(0.3);
  }

  // A board as the server gets it: the rune's number stands in its anchor cell alone. The square
  // at anchor 0 covers cells 0, 1, 4 and 5, yet only entry 0 is set and the rest stay 0.
  static Json::Value boardWith(int anchor, int seq) {
    Json::Value cells(Json::arrayValue);
    for (int i = 0; i < kCellCount; ++i) cells.append(i == anchor ? seq : 0);
    return cells;
  }

  static void closePopups() {
    while (PopupManager::sharedDirector()->currentPopup())
      PopupManager::sharedDirector()->popPopup(false);
  }

  test::PackagedAssets assets_;
  // Strong references keep the laboratory and the screen alive for the whole test, so the raw
  // pointers handed to the tests stay valid.
  engine::RefPtr<Basecamp_Lab> lab_;
  engine::RefPtr<Screen> screen_;
};

// Walks the whole path once: choose a monster, swap the lists, pick a rune, fit it, then fit a
// second one beside it. Later steps rely on the board left by the earlier ones.
TEST_F(RuneFitTest, APickedRuneFitsWithoutADragAndStaysFitted) {
  Screen* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getInventoryType(),
            MonsterInvenLayer::Inven_RuneFitting);
  EXPECT_TRUE(screen->getButton(Screen::Button_RuneList)->isVisible());
  // With no monster chosen there is no board to fit on, so the rune list cannot be opened yet.
  EXPECT_FALSE(screen->getButton(Screen::Button_RuneList)->isEnabled());
  EXPECT_FALSE(screen->getButton(Screen::Button_Fit)->isVisible());

  chooseMonster(kMonster);
  ASSERT_EQ(screen->getMonsterSeq(), kMonster);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(kMonster)->getShowSelect(), 2);
  ASSERT_NE(screen->getBigCard(), nullptr);
  EXPECT_EQ(screen->getBigCard()->getPosition(), engine::Vec2(32, 184));
  for (int cell = 0; cell < kCellCount; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(screen->getCells()[cell], cell < 8 ? Cell_Free : Cell_Closed);
    EXPECT_EQ(screen->getCellPicture(cell) != nullptr, cell < 8);
  }
  // Cell 0 lies at (88, 176) and cells are 48 apart. Cell 6 is column 2 of row 1, so it lies 96 to
  // the right and 48 down.
  EXPECT_EQ(screen->getCellPicture(6)->getPosition(), engine::Vec2(88 + 96, 176 - 48));
  ASSERT_TRUE(screen->getButton(Screen::Button_RuneList)->isEnabled());

  // The right half slides out, takes the rune list and slides back.
  const float rest = screen->getRightPanel()->getPositionX();
  // Tapped directly instead of through pressButton, whose longer wait would miss the panel while
  // it is still out.
  tap(screen->getButton(Screen::Button_RuneList));
  runFor(0.1);
  EXPECT_GT(screen->getRightPanel()->getPositionX(), rest + 100.0f);
  runFor(0.5);
  ASSERT_EQ(screen->getRightFrame(), Screen::Frame_Runes);
  EXPECT_EQ(RuneInvenLayer::getInstance()->getParent(), screen->getRightPanel());
  EXPECT_EQ(RuneInvenLayer::getInstance()->getInventoryType(), RuneInvenLayer::Inven_RuneFitting);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getParent(), nullptr);
  EXPECT_FLOAT_EQ(screen->getRightPanel()->getPositionX(), rest);
  EXPECT_FALSE(screen->getButton(Screen::Button_RuneList)->isVisible());
  EXPECT_TRUE(screen->getButton(Screen::Button_Fit)->isVisible());
  EXPECT_FALSE(screen->getButton(Screen::Button_Fit)->isEnabled());

  pickRune(kSquare);
  ASSERT_EQ(screen->getRuneSeq(), kSquare);
  EXPECT_EQ(screen->getChosenAnchor(), 0) << "the first place counts as chosen";
  ASSERT_NE(screen->getDraggedIcon(), nullptr);
  // The icon is centred on the cells it covers: for the square at anchor 0 that is half a cell
  // right and down of cell 0, at (112, 152).
  EXPECT_EQ(screen->getDraggedIcon()->getPosition(), engine::Vec2(88 + 24, 176 - 24));
  EXPECT_TRUE(screen->getButton(Screen::Button_Fit)->isEnabled());

  fitAndWait();
  EXPECT_EQ(lastFitting()["mon_seq"], kMonster);
  EXPECT_EQ(lastFitting()["mon_rune"], boardWith(0, kSquare));
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonster(kMonster)->rune_equip[0], kSquare);
  EXPECT_TRUE(GameData::sharedDirector()->isEquipRune(kSquare));
  ASSERT_NE(screen->getFittedRune(0), nullptr);
  EXPECT_EQ(screen->getFittedRune(0)->getPosition(), engine::Vec2(88 + 24, 176 - 24));
  // The fitted square takes its anchor and the three cells around it, although the board data
  // names only cell 0.
  for (int cell : {0, 1, 4, 5}) EXPECT_EQ(screen->getCells()[cell], Cell_Covered) << cell;
  EXPECT_EQ(screen->getRuneSeq(), 0) << "the choice is undone";
  EXPECT_EQ(screen->getDraggedIcon(), nullptr);
  EXPECT_FALSE(screen->getButton(Screen::Button_Fit)->isEnabled());
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                GameData::getDataKey(UserDefaultKey_TutorialRune), 0),
            1);

  // The next rune goes to the first cell left, and the server adds it to the board.
  pickRune(kOneCell);
  // Cells 0 and 1 are covered by the square, so the search from the start of the board first
  // succeeds at cell 2.
  EXPECT_EQ(screen->getChosenAnchor(), 2);
  fitAndWait();
  // Each fitting sends the whole board, so the square has to appear again beside the new rune.
  Json::Value both = boardWith(0, kSquare);
  both[2] = kOneCell;
  EXPECT_EQ(lastFitting()["mon_rune"], both);
  EXPECT_NE(screen->getFittedRune(2), nullptr);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty()) << "no refusal";
}

TEST_F(RuneFitTest, ADraggedRuneSnapsToTheNearestCellWhereItFits) {
  Screen* screen = openRuneList(kMonster);
  ASSERT_NE(screen, nullptr);
  pickRune(kThreeAcross);
  ASSERT_NE(screen->getDraggedIcon(), nullptr);
  struct Drop {
    engine::Vec2 at;
    int anchor;
  };
  // On two open rows of four, three across fits only at anchors 0, 1, 4 and 5. The drop near cell
  // 3 therefore goes back to 1, since anchor 2 would run past the end of the row, and the drop on
  // cell 14 goes up to 5.
  const Drop drops[] = {
      {cellPosition(3) + engine::Vec2(6, -4), 1},  // never 2 or 3
      {cellPosition(4) + engine::Vec2(-30, -10), 4},
      {cellPosition(14), 5},  // closed rows: the nearest open row
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.anchor);
    // Read again each round, because a drag has to start on the icon and the previous drop has
    // moved it.
    const engine::Vec2 from = screen->getDraggedIcon()->getPosition();
    drag(onBoard(from), onBoard(d.at));
    runFor(0.1);
    EXPECT_EQ(screen->getChosenAnchor(), d.anchor);
    // Three across is centred on its middle cell, one step right of the anchor: anchor 5 at (136,
    // 128) puts the icon at (184, 128).
    EXPECT_EQ(screen->getDraggedIcon()->getPosition(),
              cellPosition(d.anchor) + engine::Vec2(48, 0));
  }
  fitAndWait();
  EXPECT_EQ(lastFitting()["mon_rune"], boardWith(5, kThreeAcross));
  EXPECT_NE(screen->getFittedRune(5), nullptr);
}

TEST_F(RuneFitTest, ARefusedFittingShowsTheServersMessageAndChecksAgain) {
  Screen* screen = openRuneList(kMonster);
  ASSERT_NE(screen, nullptr);
  Json::Value refused;
  refused["RESULT"]["state"] = 7;
  refused["RESULT"]["err_msg"] = "the board is busy";
  server_.setReply("/monsterRuneEquip", refused);
  pickRune(kThreeAcross);
  // Dragged away from the first place on purpose: a return to anchor 0 after the refusal then
  // shows that the places were searched again. Dropping on cell 5 gives anchor 5, so the drop
  // point is matched to the anchor cell and not to the icon's middle.
  drag(onBoard(screen->getDraggedIcon()->getPosition()), onBoard(cellPosition(5)));
  runFor(0.1);
  ASSERT_EQ(screen->getChosenAnchor(), 5);
  fitAndWait();
  EXPECT_EQ(popupMessage(), "the board is busy");
  closePopups();
  // A refusal must leave the monster's stored board as it was, not just the picture on the screen.
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonster(kMonster)->rune_equip[5], 0);
  EXPECT_EQ(screen->getFittedRune(5), nullptr);
  EXPECT_EQ(screen->getRuneSeq(), kThreeAcross) << "the rune stays chosen";
  EXPECT_EQ(screen->getChosenAnchor(), 0) << "checked again from the first place it fits";
  EXPECT_TRUE(screen->getButton(Screen::Button_Fit)->isEnabled());
}

TEST_F(RuneFitTest, ARuneWithoutRoomCanBeChosenButNotFitted) {
  struct Case {
    int rune;
    bool fits;
  };
  // Cells 0 to 3 open: three down and the square fit nowhere.
  const Case cases[] = {{kThreeAcross, true}, {kThreeDown, false}, {kSquare, false}};
  Screen* screen = openRuneList(kNarrowMonster);
  ASSERT_NE(screen, nullptr);
  // The rune that fits comes first, so the later rounds also show that a rune without a place
  // clears the previous choice: the rune goes back to 0 and the anchor to -1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rune);
    pickRune(c.rune);
    EXPECT_EQ(screen->getRuneSeq(), c.fits ? c.rune : 0);
    EXPECT_EQ(screen->getDraggedIcon() != nullptr, c.fits);
    EXPECT_EQ(screen->getButton(Screen::Button_Fit)->isEnabled(), c.fits);
    EXPECT_EQ(screen->getChosenAnchor(), c.fits ? 0 : -1);
  }
  tap(screen->getButton(Screen::Button_Fit));
  runFor(0.3);
  EXPECT_TRUE(received("/monsterRuneEquip").empty()) << "nothing sent without a place";
}

TEST_F(RuneFitTest, AFittedRuneIsRemovedForGoldOrDestroyed) {
  Screen* screen = openRuneList(kMonster);
  ASSERT_NE(screen, nullptr);
  pickRune(kOneCell);
  fitAndWait();
  ASSERT_NE(screen->getFittedRune(0), nullptr);

  // A rune on a monster cannot be picked for another place.
  screen->callback_twoFrameLayer(RuneInvenLayer::Report_RuneTapped, kOneCell,
                                 RuneInvenLayer::getInstance()->getBox(kOneCell));
  // The tap is reported by hand because the list hides fitted runes in this mode, so there is no
  // box to touch.
  EXPECT_EQ(popupMessage(), "T117");
  EXPECT_EQ(screen->getRuneSeq(), 0);
  closePopups();

  // Back on the monster list, a tap on the fitted rune shows it in the rune list.
  screen->callback_twoFrameLayer(RuneInvenLayer::Report_Close, 0, nullptr);
  runFor(0.6);
  // Closing the rune list also lets the monster go, so it is chosen again before its fitted rune
  // can be tapped.
  ASSERT_EQ(screen->getMonsterSeq(), 0);
  ASSERT_EQ(screen->getRightFrame(), Screen::Frame_Monsters);
  chooseMonster(kMonster);
  tap(screen->getFittedRune(0));
  runFor(0.6);
  ASSERT_NE(screen->getGlow(), nullptr);
  EXPECT_EQ(screen->getGlow()->getPosition(), cellPosition(0));
  EXPECT_EQ(screen->getRightFrame(), Screen::Frame_Runes);
  EXPECT_EQ(RuneInvenLayer::getInstance()->getDetailRune(), kOneCell);

  // Short of the removal price: explained, nothing sent; destroying never asks for gold.
  GameData::sharedDirector()->userInfo.gold = 99;
  // With 99 gold against a price of 100, the player is one short, the closest case that must be
  // refused.
  screen->callback_twoFrameLayer(RuneInvenLayer::Report_Remove, kOneCell, nullptr);
  EXPECT_EQ(popupMessage(), "T166");
  closePopups();
  runFor(0.3);
  EXPECT_TRUE(received("/monsterRuneUnEquip").empty());

  GameData::sharedDirector()->userInfo.gold = 52000;
  screen->callback_twoFrameLayer(RuneInvenLayer::Report_Remove, kOneCell, nullptr);
  // No removal has been sent so far, hence the count of 0; the destroy step below waits with 1.
  ASSERT_TRUE(waitForAnswer("/monsterRuneUnEquip", 0));
  runFor(0.3);
  Json::Value body = received("/monsterRuneUnEquip").back();
  EXPECT_EQ(body["mon_seq"], kMonster);
  EXPECT_EQ(body["rune_seq"], kOneCell);
  EXPECT_EQ(body["del_yn"], 0);
  // The price is taken once, leaving 51900.
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getGold(), 52000 - 100);
  EXPECT_EQ(screen->getFittedRune(0), nullptr);
  EXPECT_EQ(screen->getCells()[0], Cell_Free);
  EXPECT_FALSE(GameData::sharedDirector()->isEquipRune(kOneCell));

  // The removed rune is free again, so its box is back in the list and it can be fitted a second
  // time.
  pickRune(kOneCell);
  fitAndWait();
  GameData::sharedDirector()->userInfo.gold = 0;
  screen->callback_twoFrameLayer(RuneInvenLayer::Report_Destroy, kOneCell, nullptr);
  ASSERT_TRUE(waitForAnswer("/monsterRuneUnEquip", 1));
  runFor(0.3);
  body = received("/monsterRuneUnEquip").back();
  EXPECT_EQ(body["del_yn"], 1);
  EXPECT_EQ(screen->getFittedRune(0), nullptr);
  // The destroyed rune stays in the game data, marked as gone, and the list hides it by that mark.
  EXPECT_EQ(GameData::sharedDirector()->getUserRune(kOneCell)->del_yn, 1);
  EXPECT_FALSE(RuneInvenLayer::getInstance()->getBox(kOneCell)->isVisible())
      << "gone from the list";
}

TEST_F(RuneFitTest, TheBigCardLetsGoOnATapAndShowsTheSummaryOnALongPress) {
  Screen* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  chooseMonster(kMonster);
  ASSERT_NE(screen->getBigCard(), nullptr);
  // Keeps the card alive after the screen lets it go.
  const engine::RefPtr<MonsterBox> big(screen->getBigCard());

  // A hard press on the big card fires the long press at the checker's next tick.
  const engine::Vec2 centre = big->getParent()->convertToWorldSpace(big->getPosition());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, centre, 4.0f);
  runFor(0.15);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  EXPECT_EQ(summary->getSeq(), kMonster);
  EXPECT_NE(summary->getParent(), nullptr);
  EXPECT_TRUE(screen->isLongTouch());
  // While the long press lasts, a tap reported for another monster must not change the choice.
  screen->callback_twoFrameLayer(MonsterInvenLayer::Report_CardTapped, 3,
                                 MonsterInvenLayer::getInstance()->getCard(3));
  EXPECT_EQ(screen->getMonsterSeq(), kMonster) << "the list is not heard meanwhile";
  touches->touchEnded(0, centre);
  runFor(0.1);
  EXPECT_EQ(screen->getMonsterSeq(), kMonster) << "the long press is no tap";
  summary->removeFromParent();
  engine::RefPtr<engine::Node> closing(engine::Node::create());
  // The screen is told of the closing through a node with this tag; after that the long press is
  // over and taps count again.
  closing->setTag(100);
  screen->callback_childLayer(closing.get());
  EXPECT_FALSE(screen->isLongTouch());

  // The same point as before, now without a long press, so the tap lets the monster go and its
  // list card loses its mark.
  tapAt(centre);
  runFor(0.1);
  EXPECT_EQ(screen->getMonsterSeq(), 0);
  EXPECT_EQ(screen->getBigCard(), nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(kMonster)->getShowSelect(), 0);
  EXPECT_FALSE(screen->getButton(Screen::Button_RuneList)->isEnabled());
}

}  // namespace
}  // namespace basecamptest
