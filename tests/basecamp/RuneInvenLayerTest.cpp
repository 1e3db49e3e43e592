// The shared rune list: what each mode shows and counts, the four sorts with their
// tie-breaks, a grid whose content holds every row of boxes, runes that replies add or
// change, and the touches: a tap reported to the owner with the chosen rune's details,
// a drag that is none, the close corner and tab areas, and the detail buttons of a
// fitted rune through their popups.
#include <string>
#include <vector>

#include "MonsterListFixture.h"
#include "RuneListFixture.h"
#include "basecamp/RuneBox.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"

namespace basecamptest {
namespace {

using Seqs = std::vector<int>;

// An owner that chooses a tapped rune, as the sale and rune fitting screens do.
class RuneOwner : public CommonTwoFrameLayer {
 public:
  bool init() override {
    return CommonTwoFrameLayer::init(nullptr, engine::Color3B(255, 255, 255), 0);
  }
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override {
    reports.push_back({op, value, node});
    if (op == RuneInvenLayer::Report_RuneTapped && choosesTapped)
      RuneInvenLayer::getInstance()->setSlectRune(static_cast<RuneBox*>(node));
  }
  std::vector<Report> reports;
  bool choosesTapped = true;
};

class RuneListTest : public BasecampTest {
 protected:
  void SetUp() override {
    BasecampTest::SetUp();
    packageListPictures(assets_);
    packageRunePictures(assets_);
    addRuneTables();
  }
  void TearDown() override {
    if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->removeFromParent();
  }

  void open(int type) {
    auto* owner = new RuneOwner();
    owner_ = engine::autoreleasedOrNull(owner, owner->init());
    ASSERT_NE(owner_, nullptr);
    list_ = RuneInvenLayer::getInstance();
    list_->removeFromParent();
    owner_->getRightPanel()->addChild(list_);
    owner_->activity(0);
    engine::runFor(0.5, kFrame);
    list_->setInventoryType(type);
  }
  // Six runes that every sort orders differently.
  static void holdSortedRunes() {
    for (const RuneRow& rune :
         {RuneRow{1, 1, 2, 10001}, RuneRow{2, 2, 3, 10006}, RuneRow{3, 3, 2, 10002},
          RuneRow{4, 9, 1, 10001}, RuneRow{5, 1, 3, 10003}, RuneRow{6, 2, 2, 10001}}) {
      holdRune(rune);
    }
  }
  static engine::Vec2 centreOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  engine::Vec2 onPanel(float x, float y) const {
    return list_->getPanel()->convertToWorldSpace(engine::Vec2(x, y));
  }
  engine::Vec2 topOfPanel(float x, float below) const {
    return onPanel(x, list_->getPanel()->getContentSize().height - below);
  }
  Seqs shown() const { return list_->getShownSeqs(); }
  std::vector<int> ops() const {
    std::vector<int> found;
    for (const Report& report : owner_->reports) found.push_back(report.op);
    return found;
  }
  // The texts of the details panel's labels, in the order they were added.
  std::vector<std::string> detailTexts() const {
    std::vector<std::string> texts;
    for (engine::Node* child : list_->getDetailPanel()->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    }
    return texts;
  }

  RuneInvenLayer* list_ = nullptr;
  RuneOwner* owner_ = nullptr;
};

TEST_F(RuneListTest, FittingModeHidesFittedRunesAndCountsOnlyFreeOnes) {
  holdSortedRunes();
  holdRune({7, 1, 1, 10001, /*equip*/ 1});
  holdRune({8, 1, 1, 10001, 0, /*del*/ 1});
  open(RuneInvenLayer::Inven_Sale);
  EXPECT_EQ(shown(), Seqs({7, 6, 5, 4, 3, 2, 1})) << "a rune marked gone never shows";
  EXPECT_EQ(list_->getCountLabel()->getString(), "");
  EXPECT_TRUE(list_->getBox(7)->getTeamMark()->isVisible()) << "a fitted rune is marked";
  EXPECT_FALSE(list_->getBox(6)->getTeamMark()->isVisible());
  EXPECT_FALSE(RuneInvenLayer::isPlaced(list_->getBox(8)));
  EXPECT_FALSE(list_->getBox(8)->isVisible());

  list_->setInventoryType(RuneInvenLayer::Inven_RuneFitting);
  EXPECT_EQ(shown(), Seqs({6, 5, 4, 3, 2, 1}));
  EXPECT_FALSE(RuneInvenLayer::isPlaced(list_->getBox(7)));
  EXPECT_EQ(list_->getCountLabel()->getString(), "6/50");
  GameData::sharedDirector()->userInfo.rune_inven_add_lv = 2;
  list_->runeDrawUpdate(true);
  EXPECT_EQ(list_->getCountLabel()->getString(), "6/60");
}

TEST_F(RuneListTest, EachTabSortsWithGradeThenNewestBreakingTies) {
  holdSortedRunes();
  open(RuneInvenLayer::Inven_Sale);
  const struct {
    int tab;
    Seqs order;
  } cases[] = {
      {RuneInvenLayer::Sort_Grade, {5, 2, 6, 3, 1, 4}},
      // One-cell runes first, the 2 by 2 square last.
      {RuneInvenLayer::Sort_Shape, {6, 1, 4, 3, 5, 2}},
      // Option 100002, then 100001, then any other, then a rune without a table row.
      {RuneInvenLayer::Sort_Option, {5, 1, 2, 6, 3, 4}},
      {RuneInvenLayer::Sort_Newest, {6, 5, 4, 3, 2, 1}},
  };
  EXPECT_FALSE(list_->getTab(0)->isEnabled()) << "the first tab is the current one";
  for (const auto& c : cases) {
    tapCentreOf(list_->getTab(c.tab));
    EXPECT_EQ(list_->getSortTab(), c.tab);
    EXPECT_EQ(shown(), c.order) << "tab " << c.tab;
    for (int tab = 0; tab < RuneInvenLayer::kTabCount; ++tab)
      EXPECT_EQ(list_->getTab(tab)->isEnabled(), tab != c.tab) << "tab " << c.tab;
  }
}

TEST_F(RuneListTest, TheContentHoldsEveryRowOfBoxesFiveToARow) {
  for (int seq = 1; seq <= 11; ++seq) holdRune({seq, 1, 1, 10001});
  open(RuneInvenLayer::Inven_Sale);
  ScrollLayer* scroll = list_->getScrollLayer();
  const float rowHeight = kRuneIconHeight + 6.0f;
  EXPECT_EQ(scroll->getContentLayerSize().height, rowHeight * 3);
  const float top = scroll->getContentLayerSize().height;
  for (size_t place = 0; place < shown().size(); ++place) {
    const RuneBox* box = list_->getBox(shown()[place]);
    const engine::Rect area = box->getBoundingBox();
    EXPECT_EQ(area.origin.x, 12.0f + (kRuneIconWidth + 10.0f) * static_cast<float>(place % 5));
    EXPECT_EQ(area.origin.y + area.size.height,
              top - 6.0f - rowHeight * static_cast<float>(place / 5))
        << "place " << place;
    EXPECT_GE(area.origin.y, 0.0f) << "place " << place << " falls below the content";
  }
}

TEST_F(RuneListTest, RepliesAddNewBoxesAndChangeKnownOnes) {
  holdRune({1, 1, 1, 10001});
  open(RuneInvenLayer::Inven_RuneFitting);
  ASSERT_EQ(list_->getBoxes().size(), 1u);
  holdRune({2, 2, 2, 10002});
  RuneBox* added = list_->getBox(2);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->isVisible()) << "a new box waits for the next redraw";
  EXPECT_EQ(added->getTag(), 2);
  // The first rune is fitted and the second removed by later replies: no new boxes.
  holdRune({1, 1, 1, 10001, /*equip*/ 1});
  holdRune({2, 2, 2, 10002, 0, /*del*/ 1});
  EXPECT_EQ(list_->getBoxes().size(), 2u);
  list_->runeDrawUpdate(false);
  EXPECT_EQ(shown(), Seqs());
  list_->setInventoryType(RuneInvenLayer::Inven_Sale);
  EXPECT_EQ(shown(), Seqs({1}));
  EXPECT_TRUE(list_->getBox(1)->getTeamMark()->isVisible());

  // Boxes: the placeholder number is allowed; other numbers below 1 and runes not held
  // are refused.
  for (int seq : {0, -1, -2, 99}) EXPECT_EQ(RuneBox::create(seq), nullptr) << "seq " << seq;
  EXPECT_NE(RuneBox::create(RuneBox::kPlaceholderSeq), nullptr);
}

TEST_F(RuneListTest, ATapReportsTheRuneAndShowsTheChosenRunesDetails) {
  holdSortedRunes();
  open(RuneInvenLayer::Inven_Sale);
  RuneBox* box = list_->getBox(6);
  tap(centreOf(box));
  ASSERT_EQ(owner_->reports.size(), 1u);
  EXPECT_EQ(owner_->reports[0].op, RuneInvenLayer::Report_RuneTapped);
  EXPECT_EQ(owner_->reports[0].value, 6);
  EXPECT_EQ(owner_->reports[0].node, box);
  // Not fitted: name, icon and the two options (value as a whole number), no buttons.
  EXPECT_EQ(detailTexts(), (std::vector<std::string>{"null(null)", "null", "3", "null", "12"}));
  EXPECT_EQ(list_->getDetailRune(), -1);
  EXPECT_EQ(list_->getDetailButton(RuneInvenLayer::Detail_Destroy), nullptr);

  // A drag over the boxes reports nothing.
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Vec2 from = centreOf(list_->getBox(5));
  touches->touchBegan(0, from);
  touches->touchMoved(0, from + engine::Vec2(0, 30));
  touches->touchEnded(0, from + engine::Vec2(0, 30));
  engine::runFrames(1, kFrame);
  EXPECT_EQ(owner_->reports.size(), 1u);

  // An owner that chooses nothing leaves the details empty.
  owner_->choosesTapped = false;
  list_->runeSelectFree();
  tap(centreOf(list_->getBox(5)));
  EXPECT_EQ(owner_->reports.size(), 2u);
  EXPECT_TRUE(list_->getDetailPanel()->getChildren().empty());
}

TEST_F(RuneListTest, TheCornerAndTabAreasReportToTheOwner) {
  holdSortedRunes();
  open(RuneInvenLayer::Inven_RuneFitting);
  const float width = list_->getPanel()->getContentSize().width;
  tap(topOfPanel(width - 20.0f, 20.0f));  // close corner
  tap(topOfPanel(40.0f, 20.0f));          // the monster list's tab
  tap(topOfPanel(110.0f, 20.0f));         // the rune tab itself
  EXPECT_EQ(ops(),
            (std::vector<int>{RuneInvenLayer::Report_Close, RuneInvenLayer::Report_MonsterList}));
}

TEST_F(RuneListTest, AFittedRunesDetailButtonsAskBeforeReporting) {
  holdRune({1, 1, 2, 10001, /*equip*/ 1, 0, 0, /*unequip*/ 700});
  open(RuneInvenLayer::Inven_Sale);
  const struct {
    int button;
    int popup;
    int answer;
    std::vector<int> ops;
  } cases[] = {
      {RuneInvenLayer::Detail_Destroy,
       PopupType_YesNo16,
       kPopupTagYes,
       {RuneInvenLayer::Report_Destroy}},
      {RuneInvenLayer::Detail_Remove,
       PopupType_RuneUnequip,
       kPopupTagYes,
       {RuneInvenLayer::Report_Remove}},
      {RuneInvenLayer::Detail_Remove, PopupType_RuneUnequip, 1, {}},
  };
  for (const auto& c : cases) {
    tap(centreOf(list_->getBox(1)));
    EXPECT_EQ(list_->getDetailRune(), 1);
    owner_->reports.clear();
    engine::Sprite* button = list_->getDetailButton(c.button);
    ASSERT_NE(button, nullptr);
    tapCentreOf(button);
    EXPECT_EQ(topPopupKind(), c.popup);
    EXPECT_FALSE(owner_->isTouchEnabled()) << "the owner waits for the answer";
    pressTopPopup(c.answer);
    EXPECT_EQ(ops(), c.ops) << "button " << c.button << " answer " << c.answer;
    for (const Report& report : owner_->reports) EXPECT_EQ(report.value, 1);
    if (c.ops.empty()) {
      EXPECT_TRUE(owner_->isTouchEnabled()) << "a no gives the owner its touch back";
    }
    owner_->setTouchEnabled(true);
  }
}

}  // namespace
}  // namespace basecamptest
