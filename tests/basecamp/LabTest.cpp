// The laboratory window as the player meets it: its tabs by the tutorial flags, the
// evolution tab opened by an accepted quest, and the part information popup placed
// inside the window beside the screen that opened it.
#include <string>

#include "basecamp/Basecamp_Lab.h"
#include "basecamp/MaterialInfoLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/MenuTopUi.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

namespace basecamptest {
namespace {

using Lab = Basecamp_Lab;

// Opens the laboratory with chosen tutorial flags and reads back which tabs are visible.
class LabTest : public test::PlayerWindowTest {
 protected:
  Lab* openLab(const std::string& tutorialFlags) {
    Json::Value login = loginReply();
    login["USR"]["tutorial"] = tutorialFlags;
    logIn(login);
    // Set again after the login, so the window is created with exactly these flags whatever the
    // login left in the record.
    GameData::sharedDirector()->userInfo.tutorial = tutorialFlags;
    engine::RefPtr<Lab> lab(Lab::create());
    if (!lab) return nullptr;
    lab->activity(0);
    runFor(kFrame);
    // The member keeps the window alive for the returned raw pointer, and shownTabs reads it.
    lab_ = lab;
    return lab.get();
  }

  // Joins the tags of the visible tabs in ascending order: "013" means that tab 2 alone is hidden.
  std::string shownTabs() const {
    std::string shown;
    for (int tag = 0; tag < Lab::kTabCount; ++tag) {
      if (lab_->getTab(tag)->isVisible()) shown += std::to_string(tag);
    }
    return shown;
  }

  engine::RefPtr<Lab> lab_;
};

// With three flags, the third governs tab 2 and the second tab 3: "101" shows 012 and "110" shows
// 013. The cases "00" and "" are shorter than that and hide nothing.
TEST_F(LabTest, TheTutorialFlagsHideTheRuneAndEvolutionTabs) {
  struct Case {
    const char* flags;
    const char* shown;
  };
  const Case cases[] = {
      {"111", "0123"}, {"100", "01"}, {"101", "012"}, {"110", "013"}, {"00", "0123"}, {"", "0123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    ASSERT_NE(openLab(c.flags), nullptr);
    EXPECT_EQ(shownTabs(), c.shown);
    EXPECT_EQ(scene_->getCurrentLayer(), lab_.get());
    EXPECT_TRUE(lab_->getCloseButton()->isVisible());
    EXPECT_FALSE(MenuTopUi::sharedDirector()->isVisible());
    const engine::Size design = lab_->getDesignSize();
    for (int tag = 0; tag < Lab::kTabCount; ++tag) {
      // Tabs stand in a column 50 apart, measured down from the top: tab 0 at height - 50, tab 3
      // at height - 200.
      EXPECT_EQ(lab_->getTab(tag)->getPosition(),
                engine::Vec2(design.width - 40, design.height - 50 - 50 * tag));
    }
    // Each case must take its window off the scene, both to check the top bar's return and to let
    // the next case open a new one.
    lab_->removeFromParent();
    EXPECT_TRUE(MenuTopUi::sharedDirector()->isVisible()) << "the top bar returns on leaving";
    EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), 0);
    lab_ = nullptr;
  }
}

// The flags change in the record while the window is open. Three replies then follow, and the last
// alone combines the accept request with result 0, so each of the first two shows that one
// condition by itself is not enough.
TEST_F(LabTest, AnAcceptedQuestThatOpensEvolutionShowsItsTabAtOnce) {
  ASSERT_NE(openLab("100"), nullptr);
  NetworkManager::sharedDirector()->lastNetworkResult = 0;
  // A refused acceptance or another reply leaves the tab closed.
  GameData::sharedDirector()->userInfo.tutorial = "110";
  lab_->callback_network(Request_QuestReward, 0);
  EXPECT_EQ(shownTabs(), "01");
  NetworkManager::sharedDirector()->lastNetworkResult = 1;
  lab_->callback_network(Request_QuestAccept, 0);
  EXPECT_EQ(shownTabs(), "01");
  NetworkManager::sharedDirector()->lastNetworkResult = 0;
  lab_->callback_network(Request_QuestAccept, 0);
  EXPECT_EQ(shownTabs(), "013") << "the rune tab waits for its own flag";
}

TEST_F(LabTest, TheCloseButtonClosesTheLaboratory) {
  ASSERT_NE(openLab("111"), nullptr);
  tap(lab_->getCloseButton());
  runFor(kFrame);
  // The window can still be asked for its parent after closing because lab_ holds a reference to
  // it.
  EXPECT_EQ(lab_->getParent(), nullptr);
  EXPECT_EQ(scene_->getCurrentLayer(), nullptr);
}

// --- part information popup ----------------------------------------------------------------------

constexpr int kPart = 7;
// Text id of the part's name, separate from the description's id, which is the description base
// plus the part id.
constexpr int kPartName = 9007;
// Sizes are in points, the unit in which the popup reports its width and height; the pictures are
// written in pixels.
constexpr float kPopupWidth = 200.0f;
constexpr float kTopHeight = 20.0f;
constexpr float kBottomHeight = 12.0f;

// Supplies the popup's three frame pictures in known sizes and one known part, so that the
// expected positions and heights can be calculated.
class MaterialInfoTest : public test::PlayerWindowTest {
 protected:
  void SetUp() override {
    PlayerWindowTest::SetUp();
    const float pixels = engine::Director::getInstance()->getContentScaleFactor();
    // Multiplies by the content scale factor so that the loaded picture measures the given points
    // again: at a factor of 2, 200 points need 400 pixels.
    auto write = [&](const char* name, float width, float height) {
      assets_.writePicture(name, static_cast<int>(width * pixels),
                           static_cast<int>(height * pixels));
    };
    write("popup_mini_01.png", kPopupWidth, kTopHeight);
    write("popup_mini_02.png", kPopupWidth, 10.0f);
    write("popup_mini_03.png", kPopupWidth, kBottomHeight);
    logIn();
    PartData part;
    part.part_id = kPart;
    part.part_nm = kPartName;
    DataSheet::getInstance()->m_partDataMap[kPart] = part;
  }

  // Call it before creating the popup, whose labels are already checked right after creation.
  // Every language gets the same text, so the result doesn't depend on the language set.
  static void setTexts(const std::string& description) {
    Json::Value rows(Json::arrayValue);
    for (const auto& [id, text] :
         {std::pair<int, std::string>{kPartName, "Moon dust"},
          {MaterialInfoLayer::kDescriptionTextBase + kPart, description}}) {
      Json::Value row;
      row["index"] = id;
      for (const char* language : {"ko", "en", "jp", "ch", "cz"}) row[language] = text;
      rows.append(row);
    }
    ASSERT_TRUE(TextManager::sharedDirector()->DataLoadText(&rows));
  }

  // Reads direct children only, in child order. The brackets keep an empty label visible as "[]",
  // distinct from a label that isn't there.
  static std::string labelTexts(const engine::Node* node) {
    std::string texts;
    for (const engine::Node* child : node->getChildren()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child))
        texts += "[" + label->getString() + "]";
    }
    return texts;
  }

  test::PackagedAssets assets_;
};

TEST_F(MaterialInfoTest, ThePopupStaysInsideTheWindowSidewaysOnly) {
  setTexts("Sparkles.");
  const float width = engine::Director::getInstance()->getWinSize().width;
  struct Case {
    const char* name;
    engine::Vec2 tap;
    engine::Vec2 placed;
  };
  // Half the width of 200 is the smallest distance to a side, so x = 30 moves to 100 and width -
  // 10 moves to width - 100. The heights 5 and -40 stay as given, even though the popup then
  // reaches past the window's edge.
  const Case cases[] = {
      {"near the left edge", {30, 600}, {kPopupWidth / 2, 600}},
      {"at the left edge exactly", {kPopupWidth / 2, 5}, {kPopupWidth / 2, 5}},
      {"in the middle", {480, 300}, {480, 300}},
      {"near the right edge", {width - 10, -40}, {width - kPopupWidth / 2, -40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RefPtr<MaterialInfoLayer> popup(MaterialInfoLayer::create(kPart));
    ASSERT_TRUE(popup);
    // Noted before the popup opens, to compare with the current layer afterwards.
    CommonLayer* below = scene_->getCurrentLayer();
    popup->activity(c.tap, false, 10);
    runFor(kFrame);
    EXPECT_EQ(popup->getPosition(), c.placed);
    EXPECT_EQ(popup->getParent(), scene_.get());
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(scene_->getCurrentLayer(), below) << "it never becomes the current layer";
    EXPECT_EQ(popup->getDimLayer()->getOpacity(), 0);
    popup->removeFromParent();
  }
  // The second argument decides the dimming: the layer exists in both cases, but its opacity stays
  // 0 without it.
  engine::RefPtr<MaterialInfoLayer> dimmed(MaterialInfoLayer::create(kPart));
  dimmed->activity({480, 300}, true, 10);
  EXPECT_EQ(dimmed->getDimLayer()->getOpacity(), MaterialInfoLayer::kDimOpacity);
  dimmed->removeFromParent();
}

TEST_F(MaterialInfoTest, ItsHeightFollowsTheDescription) {
  // A 12-point character is 7.2 points wide; the text box is the width less 10.
  struct Case {
    const char* name;
    std::string description;
    int lines;
  };
  // The expected counts fit a third of the bytes taken as characters, with the whole part of the
  // quotient plus two: 60 bytes give 20 x 7.2 / 190 = 0.76, so 2 lines; 300 bytes give 3.79, so 5.
  // An empty text still gets 2.
  const Case cases[] = {
      {"empty", "", 2},
      {"one short line", std::string(60, 'a'), 2},
      {"three lines of its own", std::string(300, 'a'), 5},  // 100 x 7.2 / 190 = 3.8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setTexts(c.description);
    engine::RefPtr<MaterialInfoLayer> popup(MaterialInfoLayer::create(kPart));
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->getPopupWidth(), kPopupWidth);
    const float height = c.lines * MaterialInfoLayer::kLineHeight + kTopHeight + kBottomHeight;
    EXPECT_FLOAT_EQ(popup->getPopupHeight(), height);
    // The description label comes before the name among the children.
    EXPECT_EQ(labelTexts(popup->getFrame()), "[" + c.description + "][Moon dust]");
    const auto& pieces = popup->getFrame()->getChildren();
    // Three pictures and two labels. The checks below rely on the order middle, top, bottom for
    // the pictures.
    ASSERT_EQ(pieces.size(), 5u);
    const float middle = height - kTopHeight - kBottomHeight;
    // The middle picture is 10 points high and is stretched to the height of the text lines. The
    // frame's origin is the centre of that part, so the other two pieces sit at plus and minus
    // half of it.
    EXPECT_FLOAT_EQ(pieces[0]->getScaleY(), middle / 10.0f);
    EXPECT_FLOAT_EQ(pieces[1]->getPositionY(), middle / 2);
    EXPECT_FLOAT_EQ(pieces[2]->getPositionY(), -middle / 2);
  }
}

// Part 8 has neither a table row nor a loaded description. The popup is still created: the missing
// description shows as "null" and the name as an empty label.
TEST_F(MaterialInfoTest, APartOutsideTheTableGoesUnnamed) {
  setTexts("Sparkles.");
  engine::RefPtr<MaterialInfoLayer> popup(MaterialInfoLayer::create(kPart + 1));
  ASSERT_TRUE(popup);
  EXPECT_EQ(labelTexts(popup->getFrame()), "[null][]");
}

}  // namespace
}  // namespace basecamptest
