// The shared monster list: what each mode shows, greys and marks, every sort with its
// tie-break, the blank and add slots of the box, a monster record that a reply adds,
// changes or deletes, and the touches: a tap reported to the owner, a drag that is
// none, a long press into the summary popup, the panel's corners and the extension.
#include <string>
#include <vector>

#include "MonsterListFixture.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkParser.h"

namespace basecamptest {
namespace {

using Seqs = std::vector<int>;
// Id under which SetUp files a changed copy of row 101.
constexpr int kBystander = 150;

// Seven monsters with the teams and locks the modes tell apart.
class ListModesTest : public MonsterListTest {
 protected:
  void SetUp() override {
    MonsterListTest::SetUp();
    hold(1, 101, 12);  // page 0 leader, tower deck; evolves, below its top level
    hold(2, 104, 20);  // page 0; fire healer at its top level; evolves
    hold(3, 103, 10);  // page 1, arena deck; no evolution
    UserMonster locked = monster(4, 202, 4);
    locked.locked = true;  // locked, in no team
    hold(locked);
    // A monster of a character that never fights.
    monData bystander = DataSheet::getInstance()->m_monDataMap.at(101);
    bystander.mon_id = kBystander;
    bystander.mon_cha = 5;
    bystander.evo_id = 0;
    DataSheet::getInstance()->m_monDataMap[kBystander] = bystander;
    hold(5, kBystander, 1);
    hold(6, 204, 1);      // guild deck
    hold(7, 102, 5, 30);  // enchanted to its top level
    PartyInfo& parties = GameData::sharedDirector()->partyInfo;
    // Page 0 is the one selected at first, so the team page mode marks 1 and 2 but not 3. The box
    // mode marks the members of every page and deck: 1, 2, 3 and 6.
    parties.pages[0].monsters[0] = 1;
    parties.pages[0].monsters[1] = 2;
    parties.pages[1].monsters[0] = 3;
    parties.decks[0].monsters[0] = 3;
    parties.decks[1].monsters[0] = 6;
    parties.decks[2].monsters[0] = 1;
  }
};

TEST_F(ListModesTest, EachModeShowsGreysAndMarksItsOwnMonsters) {
  // Both conditions are set to 0 for what monster 2 is, a fire healer, so the tower list goes
  // without it.
  Json::Value tower;
  tower["e_fire"] = 0;
  tower["t_heal"] = 0;
  // The evolution base lists 1, 2 and 7 and greys 1 and 7, which are below their top level.
  // Enchant drops 7, already at its top, and the bystander 5. Sale offers only monsters outside
  // all teams, and the locked 4 is still listed there.
  const struct {
    int type;
    int subValue;
    Json::Value extra;
    Seqs shown, greyed, marked;
  } cases[] = {
      {MonsterInvenLayer::Inven_Box, 0, {}, {1, 2, 3, 4, 5, 6, 7}, {}, {1, 2, 3, 6}},
      {MonsterInvenLayer::Inven_TeamPage, 0, {}, {1, 2, 3, 4, 6, 7}, {}, {1, 2}},
      {MonsterInvenLayer::Inven_ArenaDeck, 0, {}, {1, 2, 3, 4, 6, 7}, {}, {3}},
      {MonsterInvenLayer::Inven_GuildDeck, 0, {}, {1, 2, 3, 4, 6, 7}, {}, {6}},
      {MonsterInvenLayer::Inven_TowerDeck, 0, tower, {1, 3, 4, 6, 7}, {}, {1}},
      {MonsterInvenLayer::Inven_Fusion, 0, {}, {1, 2, 3, 4, 5, 6, 7}, {}, {1, 2, 3, 6}},
      {MonsterInvenLayer::Inven_EvolutionBase, 0, {}, {1, 2, 7}, {1, 7}, {1, 2}},
      {MonsterInvenLayer::Inven_Enchant, 0, {}, {1, 2, 3, 4, 6}, {}, {1, 2, 3, 6}},
      // 201 takes 101 itself and any battler of three stars.
      {MonsterInvenLayer::Inven_EvolutionMaterial, 201, {}, {1, 7}, {}, {1}},
      {MonsterInvenLayer::Inven_Sale, 0, {}, {4, 5, 7}, {}, {}},
      {MonsterInvenLayer::Inven_RuneFitting, 0, {}, {1, 2, 3, 4, 6, 7}, {}, {1, 2, 3, 6}},
  };
  // The list is opened once and then switched through all the modes, so each one must also undo
  // the places, greys and marks of the one before.
  open(MonsterInvenLayer::Inven_Box);
  for (const auto& c : cases) {
    list_->setInventoryType(c.type, c.subValue, c.extra);
    EXPECT_EQ(shown(), c.shown) << "mode " << c.type;
    EXPECT_EQ(greyed(), c.greyed) << "mode " << c.type;
    EXPECT_EQ(teamMarked(), c.marked) << "mode " << c.type;
    // Goes over all cards, not only the listed ones: a card that a mode leaves out still exists
    // and must count as not placed.
    for (MonsterBox* card : list_->getCards()) {
      const bool placed =
          std::find(c.shown.begin(), c.shown.end(), card->getSeq()) != c.shown.end();
      EXPECT_EQ(MonsterInvenLayer::isPlaced(card), placed)
          << "mode " << c.type << " seq " << card->getSeq();
    }
    EXPECT_EQ(list_->getCard(4)->getLockMark()->isVisible(), true) << "locks show in every mode";
  }
  // The tower mode's verdict stays readable until the next tower redraw.
  list_->setInventoryType(MonsterInvenLayer::Inven_TowerDeck, 0, tower);
  // Monster 2 was turned down by the tower conditions, and 99 has no card at all; both give false.
  EXPECT_FALSE(list_->isExistMonster(2));
  EXPECT_TRUE(list_->isExistMonster(1));
  EXPECT_FALSE(list_->isExistMonster(99));
  list_->setInventoryType(MonsterInvenLayer::Inven_Box, 0, {});
  // The box does show monster 2, yet the answer is still the one from the tower redraw. Callers
  // must not read it as "is in the list now".
  EXPECT_FALSE(list_->isExistMonster(2));
}

TEST_F(ListModesTest, SelectionMarksAreClearedByANewModeAndKeptByASort) {
  open(MonsterInvenLayer::Inven_TeamPage);
  list_->setShowSelect(1, MonsterBox::Select_Leader);
  list_->setShowSelect(99, MonsterBox::Select_Member);  // no card: nothing
  // Sorting moves the cards but keeps them, so the leader mark must survive.
  tapCentreOf(list_->getSortButton(5));
  EXPECT_EQ(list_->getCard(1)->getShowSelect(), MonsterBox::Select_Leader);
  // The mode is the same as before; setting it again is enough to clear the marks.
  list_->setInventoryType(MonsterInvenLayer::Inven_TeamPage, 0, {});
  EXPECT_EQ(list_->getCard(1)->getShowSelect(), MonsterBox::Select_None);
}

TEST_F(ListModesTest, TeamMarksFollowTheSelectedPageAndTheFreeCardsAreFound) {
  open(MonsterInvenLayer::Inven_TeamPage);
  // Page 1 holds only monster 3, so the mark moves there from 1 and 2 without a new call of
  // setInventoryType.
  GameData::sharedDirector()->userInfo.setSelectParty(1);
  list_->update2partySetting();
  EXPECT_EQ(teamMarked(), Seqs({3}));
  // Free cards: unlocked, in no team and unmarked; each id asked for matches once.
  hold(8, 101, 1);
  hold(9, 101, 1);
  list_->setShowSelect(8, MonsterBox::Select_Member);
  std::vector<int> found;
  // Four ids are asked for and one card comes back, as each candidate for 101 and 202 is ruled
  // out. Only 7 is left, for 102.
  for (MonsterBox* card : list_->getMonsterBox({101, 101, 202, 102}, true, {9})) {
    found.push_back(card->getSeq());
  }
  EXPECT_EQ(found, Seqs({7})) << "1 is in a team, 8 marked, 9 excluded, 4 locked";
  found.clear();
  // With the flag off, team members and marked cards qualify too. Three cards have id 101, but two
  // are asked for, so 1 and 8 are taken and 9 is left over.
  for (MonsterBox* card : list_->getMonsterBox({101, 101}, false, {}))
    found.push_back(card->getSeq());
  EXPECT_EQ(found, Seqs({1, 8}));
}

// Six monsters whose keys tie in every order.
class ListSortTest : public MonsterListTest {
 protected:
  void SetUp() override {
    MonsterListTest::SetUp();
    // Held out of seq order on purpose: a list that merely kept the order of arrival would fail.
    // Seqs 10, 12 and 14 share id 101, so only the seq can order them.
    hold(14, 101, 1);
    hold(11, 103, 1);
    hold(12, 101, 1);
    hold(13, 112, 1);
    hold(10, 101, 1);
    hold(15, 109, 1);
  }
};

TEST_F(ListSortTest, EveryButtonSortsByItsKeyThenMonsterIdThenSeq) {
  // Button numbers and sort orders are separate numberings. In the HP case 13 leads although its
  // id, 112, is the greatest, so the key outranks the id; 10, 12, 14 at the end show the seq as
  // the last tie-break.
  const struct {
    int button;
    int order;
    Seqs seqs;
    int bottomLine;
  } cases[] = {
      {5, MonsterInvenLayer::Sort_Rarity, {11, 15, 13, 10, 12, 14}, MonsterBox::Bottom_Stars},
      {4, MonsterInvenLayer::Sort_Species, {10, 12, 14, 11, 15, 13}, MonsterBox::Bottom_Level},
      {0, MonsterInvenLayer::Sort_Attribute, {10, 12, 14, 11, 15, 13}, MonsterBox::Bottom_Level},
      {2, MonsterInvenLayer::Sort_Hp, {13, 15, 11, 10, 12, 14}, MonsterBox::Bottom_Hp},
      {1, MonsterInvenLayer::Sort_Attack, {13, 15, 11, 10, 12, 14}, MonsterBox::Bottom_Attack},
      {3, MonsterInvenLayer::Sort_Acquisition, {10, 11, 12, 13, 14, 15}, MonsterBox::Bottom_Level},
  };
  // Fusion mode lists every monster and has no blank or add slots to mix with the cards.
  open(MonsterInvenLayer::Inven_Fusion);
  EXPECT_EQ(shown(), Seqs({10, 11, 12, 13, 14, 15})) << "by acquisition at first";
  for (const auto& c : cases) {
    tapCentreOf(list_->getSortButton(c.button));
    EXPECT_EQ(list_->getSortOrder(), c.order) << "button " << c.button;
    EXPECT_EQ(shown(), c.seqs) << "button " << c.button;
    // The glow marks the active order by sitting on its button, so it has to move with every tap.
    EXPECT_EQ(list_->getSortGlow()->getPosition(), list_->getSortButton(c.button)->getPosition());
    // The line at the bottom of each card switches to the value sorted by, such as HP, and is the
    // level for orders without a figure of their own.
    for (int seq : c.seqs) EXPECT_EQ(list_->getCard(seq)->getShowBottomType(), c.bottomLine);
  }
  EXPECT_TRUE(owner_->reports.empty()) << "sorting reports nothing";
}

TEST_F(ListSortTest, CardsFillFiveColumnsFromTheTopLeft) {
  open(MonsterInvenLayer::Inven_Fusion);
  const MonsterBox* first = list_->getCard(10);
  const MonsterBox* second = list_->getCard(11);
  const MonsterBox* sixth = list_->getCard(15);
  // The bounding box includes the scale, so these are sizes as laid out, not those of the picture.
  const engine::Size card = list_->getEmptySlotCard()->getBoundingBox().size;
  // Margin of 8 at the left, gaps of 6 between cards. A card 50 wide would have its centre at 33,
  // and the next one at 89.
  EXPECT_FLOAT_EQ(first->getPositionX(), card.width / 2 + 8);
  EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), card.width + 6);
  EXPECT_FLOAT_EQ(sixth->getPositionX(), first->getPositionX());
  EXPECT_FLOAT_EQ(first->getPositionY() - sixth->getPositionY(), card.height + 6);
  const float content = list_->getScrollLayer()->getContentLayerSize().height;
  // This equals the content height minus half a card minus 6: the first row hangs 6 below the top
  // edge.
  EXPECT_FLOAT_EQ(first->getPositionY(), content + card.height / 2 - (card.height + 6));
  EXPECT_FLOAT_EQ(first->getScale(), MonsterInvenLayer::kCardScale);
}

TEST_F(MonsterListTest, TheBoxFillsItsFreePlacesWithBlankSlotsAndEndsWithTheAddSlot) {
  GameData::sharedDirector()->userInfo.inven_cnt = 40;
  // The ids run from 101 to 115, each held twice: seq 1 gives 102 and seq 15 gives 101.
  for (int seq = 1; seq <= 30; ++seq) hold(seq, 101 + seq % 15, 1);
  open(MonsterInvenLayer::Inven_Box);
  list_->setInvenSize(40);
  list_->monDrawUpdate(true, true);
  EXPECT_EQ(shown().size(), 30u);
  int blanks = 0;
  for (const engine::Sprite* blank : list_->getBlankSlots())
    blanks += MonsterInvenLayer::isPlaced(blank) ? 1 : 0;
  // 40 places less 30 monsters.
  EXPECT_EQ(blanks, 10);
  // The add slot takes the 41st place: the first column of the ninth row.
  const MonsterBox* add = list_->getAddSlotCard();
  EXPECT_FLOAT_EQ(add->getPositionX(), list_->getCard(1)->getPositionX());
  const engine::Size card = list_->getEmptySlotCard()->getBoundingBox().size;
  // Forty places fill eight rows of five, so the add slot lies eight row steps below the first
  // card.
  EXPECT_FLOAT_EQ(list_->getCard(1)->getPositionY() - add->getPositionY(), (card.height + 6) * 8);
  EXPECT_EQ(list_->getCountLabel()->getString(), "30/40");

  // Scrolled so that the first row sticks out of the view's top by a quarter card: its
  // cards still show, the scroll view hiding only what lies wholly outside.
  ScrollLayer* scroll = list_->getScrollLayer();
  list_->setScrollLayerPosition({scroll->getContentLayerPosition().x,
                                 scroll->getContentSize().height + card.height * 0.75f + 6});
  // Visibility is brought up to date as frames run, not by setting the position.
  engine::runFrames(2, kFrame);
  EXPECT_TRUE(list_->getCard(1)->isVisible());
  // Card 30 is still placed. Being placed and being visible are different things, which is why the
  // slots are counted with isPlaced.
  EXPECT_FALSE(list_->getCard(30)->isVisible()) << "the sixth row is below the view";

  // After a reward there are more monsters than places: no blank slot, the add slot last.
  for (int seq = 31; seq <= 42; ++seq) hold(seq, 101, 1);
  list_->monDrawUpdate(true, true);
  blanks = 0;
  for (const engine::Sprite* blank : list_->getBlankSlots())
    blanks += MonsterInvenLayer::isPlaced(blank) ? 1 : 0;
  EXPECT_EQ(blanks, 0);
  // Place 43 has index 42, and 42 modulo 5 is 2: the third column, two steps from the first.
  EXPECT_FLOAT_EQ(add->getPositionX(), list_->getCard(1)->getPositionX() + (card.width + 6) * 2)
      << "the 43rd place";
  EXPECT_EQ(list_->getCountLabel()->getString(), "42/40");

  // Other modes have neither.
  list_->setInventoryType(MonsterInvenLayer::Inven_Fusion, 0, {});
  EXPECT_FALSE(MonsterInvenLayer::isPlaced(add));
  for (const engine::Sprite* blank : list_->getBlankSlots())
    EXPECT_FALSE(MonsterInvenLayer::isPlaced(blank));
  EXPECT_EQ(list_->getCountLabel()->getString(), "");
}

// Builds the one-row array that the parser takes for inserts and updates alike. A row with del_yn
// set asks for the monster to be removed.
Json::Value monsterRows(int seq, int monId, int level, bool deleted = false) {
  Json::Value row;
  row["seq"] = seq;
  row["mon_id"] = monId;
  row["mon_lv"] = level;
  row["del_yn"] = deleted;
  Json::Value rows(Json::arrayValue);
  rows.append(row);
  return rows;
}

TEST_F(MonsterListTest, ItFollowsTheMonstersThatRepliesAddChangeAndDelete) {
  hold(1, 101, 3);
  open(MonsterInvenLayer::Inven_Box);
  ASSERT_EQ(list_->getCards().size(), 1u) << "the monster held before the list was made";
  NetworkParser* replies = NetworkParser::getInstance();

  // The reply goes through the parser instead of hold, so the path from a reply to the list is
  // tested too.
  replies->setData_insertMonster(monsterRows(2, 104, 7));
  MonsterBox* added = list_->getCard(2);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(MonsterInvenLayer::isPlaced(added)) << "shown at the next redraw";
  list_->monDrawUpdate(true, true);
  EXPECT_EQ(shown(), Seqs({1, 2}));

  MonsterBox* evolving = list_->getCard(1);
  replies->setData_updateMonster(monsterRows(1, 102, 1));
  // Compares pointers: an evolution changes id and portrait in place, so a card pointer taken
  // earlier stays usable.
  EXPECT_EQ(list_->getCard(1), evolving) << "the same card";
  EXPECT_EQ(evolving->getMonsterId(), 102);
  EXPECT_EQ(evolving->getPortrait()->getTextureName(), "icon_mon_bolt.png");

  // A deletion arrives as an update. The card goes at once, while the order and the count are
  // checked only after the redraw.
  replies->setData_updateMonster(monsterRows(2, 104, 7, true));
  EXPECT_EQ(list_->getCard(2), nullptr);
  list_->monDrawUpdate(true, true);
  EXPECT_EQ(shown(), Seqs({1}));
  EXPECT_EQ(list_->getCountLabel()->getString(), "1/40");

  replies->setData_insertMonster(monsterRows(3, 777, 1));  // no table row
  EXPECT_EQ(list_->getCard(3), nullptr);
}

TEST_F(ListModesTest, ATapIsReportedToTheOwnerAndADragIsNot) {
  open(MonsterInvenLayer::Inven_Box);
  MonsterBox* card = list_->getCard(3);
  tap(centreOf(card));
  ASSERT_EQ(owner_->reports.size(), 1u);
  EXPECT_EQ(owner_->reports[0].op, MonsterInvenLayer::Report_CardTapped);
  // The value is the seq, not the monster id.
  EXPECT_EQ(owner_->reports[0].value, 3);
  EXPECT_EQ(owner_->reports[0].node, card);

  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Vec2 start = centreOf(card);
  touches->touchBegan(0, start);
  // Twenty units are enough to turn the touch into a drag, even though it began on a card.
  touches->touchMoved(0, start + engine::Vec2(0, 20));
  touches->touchEnded(0, start + engine::Vec2(0, 20));
  // A full second leaves time for a report that comes late, which an immediate check would miss.
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(owner_->reports.size(), 1u) << "a drag selects nothing";

  // The panel's corners: close, the second tab; the first tab is the list's own.
  const engine::Size panel = list_->getPanel()->getContentSize();
  tap(onPanel(panel.width - 20, panel.height - 20));
  tap(onPanel(78 + 35, panel.height - 20));
  tap(onPanel(10 + 35, panel.height - 20));
  ASSERT_EQ(owner_->reports.size(), 3u);
  EXPECT_EQ(owner_->reports[1].op, MonsterInvenLayer::Report_Close);
  EXPECT_EQ(owner_->reports[2].op, MonsterInvenLayer::Report_SecondTab);
}

TEST_F(ListModesTest, ALongPressOpensTheSummaryAndSetsTheOwnersFlag) {
  open(MonsterInvenLayer::Inven_Box);
  press(centreOf(list_->getCard(2)), 0.6f);
  // Reads the pointer without getInstance, which could create the popup and hide that the press
  // opened none.
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::pSingleton;
  ASSERT_NE(summary, nullptr);
  EXPECT_NE(summary->getParent(), nullptr);
  EXPECT_EQ(summary->getSeq(), 2);
  EXPECT_TRUE(owner_->isLongTouch());
  summary->removeFromParent();

  // A hard press fires at the checker's next tick.
  owner_->setLongTouch(false);
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Vec2 hard = centreOf(list_->getCard(6));
  touches->touchBegan(0, hard, 4.0f);
  // 0.15 seconds is shorter than the 0.2 that still counts as a tap further down, so it is the
  // force of 4 that opens the summary, not the time.
  engine::runFor(0.15, kFrame);
  // The pointer from the first press is used again after removeFromParent; this relies on the
  // singleton outliving its removal.
  EXPECT_EQ(summary->getSeq(), 6);
  EXPECT_TRUE(owner_->isLongTouch());
  touches->touchEnded(0, hard);
  engine::runFrames(1, kFrame);
  summary->removeFromParent();

  // A press that ends early is a tap.
  owner_->setLongTouch(false);
  press(centreOf(list_->getCard(3)), 0.2f);
  EXPECT_FALSE(owner_->isLongTouch());
  EXPECT_EQ(owner_->reports.back().value, 3);
}

TEST_F(ListModesTest, AnOwnerOfFrameTypeTwoGetsNoSummary) {
  open(MonsterInvenLayer::Inven_Box, 0, {}, 2);
  // The same card and the same 0.6 seconds open the summary in the test before, so the owner's
  // frame type makes the difference.
  press(centreOf(list_->getCard(2)), 0.6f);
  // The singleton may be left over from an earlier test, so having no parent counts as closed.
  EXPECT_TRUE(MonsterInfoMiniLayer::pSingleton == nullptr ||
              MonsterInfoMiniLayer::pSingleton->getParent() == nullptr);
  EXPECT_FALSE(owner_->isLongTouch());
}

}  // namespace
}  // namespace basecamptest
