// The popup stack and the popup kinds: opening and closing with dimming and the
// caller's touch, the top bar's counter, the back key, button reports and the
// default answers, and every kind's frame, texts and buttons.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FrameworkTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "core/TextManager.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/MultiColorLabel.h"
#include "framework/PopupManager.h"
#include "framework/SceneId.h"

namespace frameworktest {
namespace {

// A caller that only records, and leaves closing to the test.
class RecordingCaller : public engine::Node, public CommonPopupCallLayer {
 public:
  static RecordingCaller* create() { return engine::createAndInit<RecordingCaller>(); }
  // Reports are kept in order and nothing is closed, so a popup stays on the stack until the test
  // pops or clears it. Comparing the whole list also catches a second report of the same press.
  void callback_PopupButton(int kind, int tag) override { buttons.emplace_back(kind, tag); }
  void callback_allTouchEnable(bool enabled) override { switches.push_back(enabled); }
  std::vector<std::pair<int, int>> buttons;
  // One entry per switch the caller receives: false when its first popup opens, true when the last
  // one is popped.
  std::vector<bool> switches;
};

// Being a set, the result drops order and repeats, so two buttons with the same tag count once. A
// button that was given no tag appears as Node::kInvalidTag, and a null menu gives an empty set.
std::set<int> tagsOf(const engine::Menu* menu) {
  std::set<int> tags;
  if (!menu) return tags;
  for (engine::Node* child : menu->getChildren()) tags.insert(child->getTag());
  return tags;
}

// Every text shown in the frame (labels and per-character labels).
std::string textsOf(const engine::Node* node) {
  // Looks at direct children, in child order, and skips whatever is neither kind of label. Two
  // labels with a picture between them therefore still read as "[T21][arg]".
  std::string texts;
  for (engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      texts += "[" + label->getString() + "]";
    } else if (auto* multi = dynamic_cast<MultiColorLabel*>(child)) {
      texts += "[" + multi->getString() + "]";
    }
  }
  return texts;
}

// Searches the popup's main menu, so the popup must have one. The result is null when the tag is
// missing or belongs to another node type. Buttons of a form, such as the coupon's send button,
// sit in getFormMenu() and are not found here.
engine::MenuItemSprite* button(const CommonPopup* popup, int tag) {
  return dynamic_cast<engine::MenuItemSprite*>(popup->getMenu()->getChildByTag(tag));
}

class PopupTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene_ = TestScene::create();
    run(scene_);
    // The scene owns the caller once it is added. The raw pointer stays good while the caller is
    // in the scene, and a test that removes it must also set caller_ to null.
    caller_ = RecordingCaller::create();
    scene_->addChild(caller_);
  }
  // Many of these tests end on the popup they check: closed here, as they are theirs.
  void TearDown() override {
    // A popup still open when the test has ended would be reported by the process reset as left
    // behind and would fail the test.
    popups()->clearAllPopup();
    FrameworkTest::TearDown();
  }
  static PopupManager* popups() { return PopupManager::sharedDirector(); }
  // The popup always belongs to caller_, so a test that wants another caller, or none, calls
  // pushPopup itself.
  CommonPopup* open(PopupType kind, const PopupArgument& argument = PopupArgument()) {
    return popups()->pushPopup(caller_, kind, argument);
  }
  TestScene* scene_ = nullptr;
  RecordingCaller* caller_ = nullptr;
};

TEST_F(PopupTest, StackedPopupsDimTakeTurnsAndSwitchTheCallerOnlyAtTheEnds) {
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  // A popup without a caller is refused. The counter checks below also cover this call: two popups
  // give a count of 2, so the refused one must not have raised it.
  EXPECT_EQ(popups()->pushPopup(nullptr, PopupType_Message), nullptr);

  CommonPopup* first = open(PopupType_Message, "one");
  EXPECT_EQ(caller_->switches, (std::vector<bool>{false}));
  EXPECT_EQ(popups()->getDimLayer()->getOpacity(), 150);
  EXPECT_EQ(first->getScale(), 0.0f) << "it grows in";
  engine::runFor(0.3);
  // 960 / 640 is 1.5, the same full size the paused test expects. The 0.3 s run lets the growth
  // from 0 finish first.
  EXPECT_FLOAT_EQ(first->getScale(), 960.0f / 640.0f);
  EXPECT_EQ(first->getPosition(), engine::Vec2(480, 320));

  // Held, so that it can still be asked about once the stack has let it go.
  engine::RefPtr<CommonPopup> second = open(PopupType_Message, "two");
  // The covered popup is switched off twice, as a layer and through its menu, because the menu
  // takes touches of its own. If the menu stayed on, the buttons underneath could still be
  // pressed.
  EXPECT_FALSE(first->isTouchEnabled());
  EXPECT_FALSE(first->getMenu()->isEnabled());
  EXPECT_EQ(caller_->switches.size(), 1u);
  // The top bar counts each popup, while the caller is told only when the stack starts and stops
  // being empty. With two popups open that makes a count of 2 but a single switch.
  EXPECT_EQ(bar->getTouchDisableCount(), 2);
  EXPECT_EQ(popups()->currentPopup(), second.get());

  // Popping the upper popup hands touch back to the one below. The second pop empties the stack,
  // which sends the caller true and clears the dimming. The third finds nothing, returns false and
  // must not push the counter below 0.
  EXPECT_TRUE(popups()->popPopup(true));
  EXPECT_TRUE(first->isTouchEnabled());
  EXPECT_EQ(caller_->switches.size(), 1u) << "the caller stays off while a popup is open";
  EXPECT_TRUE(popups()->popPopup(true));
  EXPECT_EQ(caller_->switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(popups()->getDimLayer()->getOpacity(), 0);
  EXPECT_FALSE(popups()->popPopup(true));
  EXPECT_EQ(bar->getTouchDisableCount(), 0);
  // The stack, the dimming and the counter change at once, but the node itself stays in the scene
  // until its shrinking action has run.
  engine::runFor(0.3);
  EXPECT_EQ(second->getParent(), nullptr) << "removed after shrinking";
}

TEST_F(PopupTest, WhileTheDirectorIsPausedPopupsComeAndGoAtOnce) {
  // Actions do not advance while the director is paused, so a popup that grew or shrank by action
  // would stay at scale 0 or never leave. It is therefore expected at full size right away and
  // detached as soon as it is popped.
  engine::Director::getInstance()->pause();
  CommonPopup* popup = open(PopupType_Message, "paused");
  EXPECT_FLOAT_EQ(popup->getScale(), 1.5f);
  popups()->popPopup(true);
  EXPECT_EQ(popup->getParent(), nullptr);
  // The pause is state of the shared director and would otherwise reach beyond this test. The
  // checks above use EXPECT, so a failed one does not skip this line.
  engine::Director::getInstance()->resume();
}

TEST_F(PopupTest, ClearingRemovesEveryPopupAndLowersTheCounterOncePerPopup) {
  open(PopupType_Message);
  open(PopupType_YesNo16);
  // Two popups have raised the counter to 2, so it must come down by 2. Popping the last popup
  // sends the caller true; clearing sends nothing, which leaves the record at the single false
  // from the first opening.
  popups()->clearAllPopup();
  EXPECT_TRUE(popups()->isPopupEmpty());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  EXPECT_EQ(caller_->switches, (std::vector<bool>{false})) << "no caller is told";
  EXPECT_EQ(popups()->getDimLayer()->getOpacity(), 0);
}

TEST_F(PopupTest, APressIsReportedOnceThenThePopupWaitsForItsCaller) {
  CommonPopup* popup = open(PopupType_YesNo16, "sure?");
  engine::runFor(0.3);
  // Half the content size is the button's centre in its own coordinates, turned here into a screen
  // point for tap(). It is taken after the growth has ended, since at scale 0 every point of the
  // popup falls on the same spot.
  const engine::Vec2 yes = button(popup, kPopupTagYes)
                               ->convertToWorldSpace(engine::Vec2(
                                   button(popup, kPopupTagYes)->getContentSize().width / 2,
                                   button(popup, kPopupTagYes)->getContentSize().height / 2));
  // The first tap reports the button and turns the popup's touch off; the second hits the same
  // spot and must add nothing. Without that lock a quick double tap would give the caller its
  // answer twice.
  tap(yes.x, yes.y);
  tap(yes.x, yes.y);
  EXPECT_EQ(caller_->buttons, (std::vector<std::pair<int, int>>{{16, kPopupTagYes}}));
  EXPECT_FALSE(popup->isTouchEnabled());
  EXPECT_EQ(popups()->currentPopup(), popup) << "closing is the caller's job";
  popups()->popPopup(false);
}

// YesNo16 has tags 0 and 1, so the back key reports 1. UserInfoConfirm has no tag 1 and falls back
// to 0. MessageOnly has no buttons, so nothing is reported.
TEST_F(PopupTest, TheBackKeyActsAsTheTagOneButtonElseTagZero) {
  struct Case {
    PopupType kind;
    std::vector<std::pair<int, int>> reported;
  } cases[] = {{PopupType_YesNo16, {{16, 1}}},
               {PopupType_UserInfoConfirm, {{19, 0}}},
               {PopupType_MessageOnly, {}}};
  for (const Case& c : cases) {
    caller_->buttons.clear();
    open(c.kind, "text");
    pressBack();
    EXPECT_EQ(caller_->buttons, c.reported) << c.kind;
    // The recording caller does not close what it is told about, so each popup has to be cleared
    // before the next kind becomes the top one.
    popups()->clearAllPopup();
  }

  CommonPopup* lower = open(PopupType_Message, "lower");
  open(PopupType_Message, "upper");
  caller_->buttons.clear();
  // The busy indicator is started only for this one key press and must be ended again, because an
  // indicator still running after the test is reported as a leftover.
  DataLoadingIndicate::getInstance()->startDataLoading(false);
  pressBack();
  EXPECT_TRUE(caller_->buttons.empty()) << "ignored while busy";
  DataLoadingIndicate::getInstance()->endDataLoading();
  // Calling the covered popup directly goes past the usual key delivery. It has to see for itself
  // that it is not on top, and false says that it did not use the key.
  EXPECT_FALSE(lower->keyBackClicked()) << "only the top popup takes the back key";
  popups()->clearAllPopup();
}

TEST_F(PopupTest, ACallerThatLeavesIsNeverCalledAfterwards) {
  CommonPopup* popup = open(PopupType_YesNo16, "leaving");
  // Removing the caller ends the scene's ownership, and the frame that follows lets it be
  // released. The popup must have dropped its link by then, as the press and the pop below would
  // otherwise reach a destroyed node.
  caller_->removeFromParent();
  engine::runFrames(1);  // the caller is gone
  caller_ = nullptr;
  EXPECT_EQ(popup->getCaller(), nullptr);
  // With no caller left, the press has nobody to report to and the pop nobody to switch back on.
  // Both must still run, and the pop must empty the stack.
  popup->callback_PopupButton(button(popup, kPopupTagYes));
  popups()->popPopup(false);
  EXPECT_TRUE(popups()->isPopupEmpty());
}

// Here the scene is its own caller, so its inherited answer runs instead of the recorder's. The
// retry popup shows why the tag matters: tag 0 repeats the request and keeps the scene, while tag
// 1 goes to the title.
TEST_F(PopupTest, TheDefaultAnswerClosesAndGoesWhereTheKindSays) {
  struct Case {
    PopupType kind;
    int tag;
    int sceneId;  // -1: no scene change
    int retries;
  } cases[] = {{PopupType_NetworkErrorToTitle, 1, SceneId_Title, 0},
               {PopupType_MessageToTitle, 1, SceneId_Title, 0},
               {PopupType_NetworkErrorRetry, 0, -1, 1},
               {PopupType_NetworkErrorRetry, 1, SceneId_Title, 0},
               {PopupType_MessageToHub40, 1, SceneId_Hub, 0},
               {PopupType_MessageToHub41, 1, SceneId_Hub, 0},
               {PopupType_Message, 1, -1, 0}};
  for (const Case& c : cases) {
    // Earlier rows change the scene id and the retry count, so both are set again for each row. A
    // row with sceneId -1 then has to find SceneId_WorldMap untouched.
    GameData::sharedDirector()->currentSceneId = SceneId_WorldMap;
    sender_.retries = 0;
    popups()->pushPopup(scene_, c.kind, "message");
    // The answer is called directly, without a press, so this checks the caller's half alone: it
    // has to pop the popup as well as act on the tag.
    scene_->callback_PopupButton(c.kind, c.tag);
    EXPECT_TRUE(popups()->isPopupEmpty()) << c.kind;
    EXPECT_EQ(sender_.retries, c.retries) << c.kind;
    EXPECT_EQ(GameData::sharedDirector()->currentSceneId,
              c.sceneId < 0 ? SceneId_WorldMap : c.sceneId)
        << c.kind << " tag " << c.tag;
  }
}

TEST_F(PopupTest, EveryKindOpensWithItsFrameTextsAndButtons) {
  const std::set<int> ok = {1};
  const std::set<int> yesNo = {0, 1};
  struct Case {
    PopupType kind;
    // An empty name stands for a frame that is not a Sprite, since the failed cast below is
    // compared as an empty string. TowerSelect is such a row.
    const char* frame;
    std::set<int> tags;
    // Matched as a piece of the joined texts, so a row may name just some neighbouring labels. An
    // empty string is found in any text, which is what makes it a skip.
    const char* shows;  // a text the frame holds, or "" to skip
  };
  // The recharge kinds have OK alone because this test loads no price rows. Once a stamina price
  // exists, as in the recharge test below, the same popup has tags 0 and 1.
  const std::vector<Case> cases = {
      {PopupType_Message, "pop_up_s.png", ok, "[arg]"},
      {PopupType_NetworkErrorToTitle, "pop_up_s.png", ok, "[arg]"},
      {PopupType_NetworkErrorRetry, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_MessageToTitle, "pop_up_s.png", ok, "[arg]"},
      {PopupType_Fusion, "pop_up_s.png", yesNo, "[T21][arg]"},
      {PopupType_Evolution, "pop_up_s.png", yesNo, "[T23][T24]"},
      {PopupType_Enchant, "pop_up_s.png", yesNo, "[T25][T76]"},
      {PopupType_SkillLevelUp, "pop_up_s.png", yesNo, "[T26][T75][T27]"},
      {PopupType_TeamPageAdd, "pop_up_s.png", yesNo, "[price 0]"},
      {PopupType_DungeonOption, "pop_up_s.png", {1, 3}, ""},
      {PopupType_StaminaRecharge, "pop_up_s.png", ok, "[T177]"},
      {PopupType_BattlePtRecharge, "pop_up_s.png", ok, "[T178]"},
      {PopupType_TowerTokenRecharge, "pop_up_s.png", ok, "[T178]"},
      {PopupType_ConfirmBuy, "pop_up_s.png", yesNo, "[T79]"},
      {PopupType_MessageOnly, "pop_up_s.png", {}, "[arg]"},
      {PopupType_BattleExit, "pop_up_s.png", yesNo, "[T127]"},
      {PopupType_YesNo16, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_RuneUnequip, "pop_up_s.png", yesNo, "[price 0]"},
      {PopupType_YesNo18, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_UserInfoConfirm, "pop_up.png", {0, engine::Node::kInvalidTag}, "[T192]"},
      {PopupType_NewContentsOpen, "pop_up.png", {0}, ""},
      {PopupType_InvenExtend, "pop_up_s.png", ok, "[T101]"},
      {PopupType_YesNo22, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_YesNo23, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_MachineChange, "pop_up.png", {1, 4, 6}, "[T193][T194]"},
      {PopupType_LanguageChange, "pop_up.png", {0, 1}, "[T134]"},
      {PopupType_MasteryEnchant, "pop_up_s.png", yesNo, "[T135][arg]"},
      {PopupType_BattleContinue, "pop_up_s.png", yesNo, "[price 0]"},
      {PopupType_YesNo28, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_YesNo29, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_PlatformConnectSuggest, "pop_up.png", {1, 4}, "[T196][T198]"},
      {PopupType_PlatformDataLoad, "pop_up.png", yesNo, "[T199][Rank 0. ][T201]"},
      {PopupType_PlatformDataLoadGameRestart, "pop_up.png", {0}, "[T202][Rank 0. arg][T203]"},
      {PopupType_PlatformDataLoad2DeleteNowData, "pop_up.png", yesNo, "[T204][Rank 0. ][T201]"},
      {PopupType_PlatformDataLoad2DeleteNowData2, "pop_up.png", yesNo, "[T205]"},
      {PopupType_PlatformDataLoadFailed, "pop_up_s.png", {0}, "[T208]"},
      {PopupType_Coupon, "pop_up.png", {1}, ""},
      {PopupType_UpdateNeeded, "pop_up_s.png", ok, "[arg]"},
      {PopupType_Maintenance, "pop_up_s.png", ok, "[arg]"},
      {PopupType_DataOutdated, "pop_up_s.png", ok, "[arg]"},
      {PopupType_MessageToHub40, "pop_up_s.png", ok, "[arg]"},
      {PopupType_MessageToHub41, "pop_up_s.png", ok, "[arg]"},
      {PopupType_Message42, "pop_up_s.png", ok, "[arg]"},
      {PopupType_YesNo43, "pop_up_s.png", yesNo, "[arg]"},
      {PopupType_TowerSelect, "", {9, 10}, ""},
      {PopupType_GuildMake, "pop_up.png", {0, 1}, "[T308]"},
  };
  // A new popup kind raises kPopupTypeCount and stops the test here until it gets a row. Only the
  // number of rows is compared, so the added row has to name the new kind.
  ASSERT_EQ(cases.size(), static_cast<size_t>(kPopupTypeCount));
  for (const Case& c : cases) {
    caller_->buttons.clear();
    CommonPopup* popup = open(c.kind, "arg");
    ASSERT_NE(popup, nullptr) << c.kind;
    auto* frame = dynamic_cast<engine::Sprite*>(popup->getFrame());
    EXPECT_EQ(frame ? frame->getTextureName() : std::string(), c.frame) << c.kind;
    EXPECT_EQ(tagsOf(popup->getMenu()), c.tags) << c.kind;
    EXPECT_NE(textsOf(popup->getFrame()).find(c.shows), std::string::npos)
        << c.kind << " shows " << textsOf(popup->getFrame());

    // Each button of the main menu reports (kind, tag), but for the self-acting ones.
    for (engine::Node* child : popup->getMenu()->getChildren()) {
      // A press turns the popup's touch off until its caller acts. It is turned on again before
      // each click, or only the first button could report.
      popup->setTouchEnabled(true);
      popup->buttonClick(child);
    }
    // This proves that whatever was reported carries the right kind and an expected tag. A button
    // that reports nothing passes here, because some buttons act inside the popup; the two page
    // kinds are then required to report nothing at all.
    for (const auto& [kind, tag] : caller_->buttons) {
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(c.tags.count(tag), 1u) << c.kind << " tag " << tag;
    }
    const bool selfActing = c.kind == PopupType_UpdateNeeded || c.kind == PopupType_Maintenance;
    if (selfActing) {
      EXPECT_TRUE(caller_->buttons.empty()) << c.kind;
    }
    popups()->clearAllPopup();
  }
}

TEST_F(PopupTest, RechargesShowThePriceInOrangeWithYesAndNo) {
  PriceData row;
  row.price_level = 1;
  row.price = 30;
  // The row is stored under key 1, its own price level. Its price of 30 and the maximum stamina of
  // 50 are the first two numbers in the text expected below.
  DataSheet::getInstance()->m_priceStaminaMap[1] = row;
  GameData::sharedDirector()->userInfo.max_stamina = 50;
  CommonPopup* popup = open(PopupType_StaminaRecharge);
  EXPECT_EQ(tagsOf(popup->getMenu()), (std::set<int>{0, 1}));
  EXPECT_NE(textsOf(popup->getFrame()).find("[stamina 30 50 0 1]"), std::string::npos);
  MultiColorLabel* price = nullptr;
  for (engine::Node* child : popup->getFrame()->getChildren()) {
    if (auto* label = dynamic_cast<MultiColorLabel*>(child)) price = label;
  }
  ASSERT_NE(price, nullptr);
  // The -1 start value makes a search that finds no "30" stop at the assertion, before it is used
  // as a character index.
  int start = -1;
  int end = -1;
  price->find("30", start, end);
  ASSERT_GE(start, 0);
  EXPECT_EQ(price->getCharacter(start)->getColor(), engine::Color3B(241, 170, 68));
  // The first character belongs to the words before the price. Its white shows that the orange
  // covers the number and not the whole label.
  EXPECT_EQ(price->getCharacter(0)->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(PopupTest, DuringTheTutorialExitAndGiveUpCannotBePressed) {
  GameData::sharedDirector()->tutorialStep = 3;
  // Each pair names a kind and the tag of its blocked button. The button has to stay visible and
  // only be disabled, so a popup that merely left it out would not pass.
  for (auto [kind, tag] : {std::pair{PopupType_BattleExit, 0}, {PopupType_DungeonOption, 3}}) {
    CommonPopup* popup = open(kind);
    engine::MenuItemSprite* item = button(popup, tag);
    EXPECT_TRUE(item->isVisible()) << kind;
    EXPECT_FALSE(item->isEnabled()) << kind;
    popups()->clearAllPopup();
  }
}

TEST_F(PopupTest, TheGuildFormChecksTheNameAndThePrice) {
  GameData* data = GameData::sharedDirector();
  data->quellmarkDataInfo.guild_create_price = 100;
  // Price and gems are both 100, which pins the limit: having exactly enough is allowed. The last
  // part of the test lowers the gems to 99, and the button is then disabled with a message from
  // the start.
  data->userInfo.gem = 100;
  CommonPopup* popup = open(PopupType_GuildMake);
  EXPECT_TRUE(button(popup, 0)->isEnabled()) << "exactly as many gems as the price";
  struct Case {
    const char* name;
    const char* message;
    bool sent;
  } cases[] = {{"ab", "length 3 8", false},
               {"abcdefghi", "length 3 8", false},
               {"a b c", "T307", false},
               {"\xea\xb0\x80\xea\xb0\x81\xea\xb0\x82", "", true}};
  for (const Case& c : cases) {
    sender_.sent.clear();
    // The form and the touch state carry over from row to row. A sent name locks the popup, so
    // touch is turned on again before each press.
    popup->setTouchEnabled(true);
    // The edit box has a limit of its own. It is lifted with 0 so that the nine-letter name
    // arrives uncut and is refused by the form's check instead of being shortened to fit.
    popup->getEditBox()->setMaxLength(0);
    popup->getEditBox()->setText(c.name);
    popup->buttonClick(button(popup, 0));
    EXPECT_EQ(popup->getFormMessage()->getString(), c.message) << c.name;
    EXPECT_EQ(sender_.sent.size(), c.sent ? 1u : 0u) << c.name;
    if (c.sent) {
      EXPECT_EQ(sender_.sent[0].requestId, 95);
      EXPECT_EQ(sender_.sent[0].parameters["g_nm"].asString(), c.name);
      // Sending locks the popup, so a second press cannot send the same request again.
      EXPECT_FALSE(popup->isTouchEnabled());
    }
  }
  EXPECT_TRUE(caller_->buttons.empty()) << "the make button acts in the popup";
  popups()->clearAllPopup();

  data->userInfo.gem = 99;
  popup = open(PopupType_GuildMake);
  EXPECT_FALSE(button(popup, 0)->isEnabled());
  EXPECT_EQ(popup->getFormMessage()->getString(), "T316");
}

TEST_F(PopupTest, TheCouponIsSentOnlyWhenLongerThanFourBytes) {
  GameData::sharedDirector()->userInfo.pwd = "secret";
  CommonPopup* popup = open(PopupType_Coupon);
  // The send button is part of the form's menu. The main menu holds only tag 1, so the button()
  // helper would not find it.
  engine::Node* send = popup->getFormMenu()->getChildByTag(8);
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(popup->getEditBox()->getMaxLength(), 64);
  // Four bytes are one too few and nothing is sent; five are enough. Touch is not turned on again
  // between the two presses, so the refused one must leave the form usable.
  popup->getEditBox()->setText("ABCD");
  popup->buttonClick(send);
  EXPECT_TRUE(sender_.sent.empty());
  popup->getEditBox()->setText("ABCDE");
  popup->buttonClick(send);
  ASSERT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(sender_.sent[0].requestId, 90);
  EXPECT_EQ(sender_.sent[0].parameters["coupon_serial"].asString(), "ABCDE");
  EXPECT_EQ(sender_.sent[0].parameters["pwd"].asString(), "secret");
  EXPECT_FALSE(popup->getFormMenu()->isEnabled());
  EXPECT_TRUE(caller_->buttons.empty());
}

TEST_F(PopupTest, UpdateAndNoticePagesOpenOnlyWebAddresses) {
  auto* activity = engine::StandInActivity::getInstance();
  GameData* data = GameData::sharedDirector();
  // The stored language value decides the ending of the notice address: with 2, a page ending in
  // "err" is opened as "err_jp". The update address is opened exactly as given.
  engine::UserDefault::getInstance()->setIntegerForKey(GameData::getDataKey(45), 2);
  struct Case {
    PopupType kind;
    std::string updateUrl;
    std::string noticeUrl;
    std::string opened;  // empty: nothing opened
  } cases[] = {
      {PopupType_UpdateNeeded, "https://store.example/app", "", "https://store.example/app"},
      {PopupType_UpdateNeeded, "intent://evil", "", ""},
      {PopupType_UpdateNeeded, "HTTP://x", "", "HTTP://x"},
      {PopupType_Maintenance, "", "http://notice.example/err", "http://notice.example/err_jp"},
      {PopupType_Maintenance, "", "file:///etc/passwd", ""}};
  for (const Case& c : cases) {
    activity->clearCalls();
    data->versionInfo.update_url = c.updateUrl;
    data->versionInfo.notice_err_url = c.noticeUrl;
    CommonPopup* popup = open(c.kind, "message");
    popup->buttonClick(button(popup, kPopupTagOk));
    std::vector<std::string> opened;
    // The activity records its other calls too, so only the openUrl ones are kept, and the list is
    // emptied for each row. Comparing whole lists also catches a page opened twice.
    for (const auto& call : activity->calls()) {
      if (call.method == "openUrl") opened.push_back(call.args.at(0));
    }
    EXPECT_EQ(opened,
              c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
        << c.updateUrl << c.noticeUrl;
    EXPECT_TRUE(caller_->buttons.empty());
    EXPECT_EQ(popups()->currentPopup(), popup) << "the page popup stays open";
    popups()->clearAllPopup();
  }
}

TEST_F(PopupTest, TheRankUpNoticeFillsInTheValueAndDropsOtherNumbers) {
  // The level is the key into the rank table: 12 leads to text 5001 and value 40. The tower's
  // unlock rank is 12 as well, which is why its picture is expected on the notice.
  GameData::sharedDirector()->userInfo.lv = 12;
  RankData rank;
  rank.rank_up_text = 5001;
  rank.rank_up_value = 40;
  DataSheet::getInstance()->m_rankDataMap[12] = rank;
  DataSheet::getInstance()->m_unlockTownTowerRank = 12;
  Json::Value rows(Json::arrayValue);
  Json::Value row;
  row["index"] = 5001;
  // Each language gets the same text, so the result does not depend on the one in use. "@1"
  // becomes 40, "@2" is dropped with its digit and the lone "@" at the end goes too, giving "up 40
  // thenx end".
  for (const char* language : {"ko", "en", "jp", "ch", "cz"}) row[language] = "up @1 then@2x end@";
  rows.append(row);
  TextManager::sharedDirector()->DataLoadText(&rows);
  CommonPopup* popup = open(PopupType_NewContentsOpen);
  EXPECT_NE(textsOf(popup->getFrame()).find("[up 40 thenx end]"), std::string::npos)
      << textsOf(popup->getFrame());
  bool tower = false;
  for (engine::Node* child : popup->getFrame()->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->getTextureName() == "campisland_tower.png") {
      tower = sprite->getScale() == 0.5f;
    }
  }
  EXPECT_TRUE(tower);
}

TEST_F(PopupTest, ALongConfirmationShrinksButStopsAtTheMinimumSize) {
  // Six lines make the text tall enough to need shrinking. The check covers every plain label in
  // the frame and tests only the lower limit, 8.
  CommonPopup* popup = open(PopupType_Fusion, "a\nb\nc\nd\ne\nf");
  for (engine::Node* child : popup->getFrame()->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      EXPECT_GE(label->getFontSize(), 8.0f);
    }
  }
}

TEST_F(PopupTest, TenCornerTapsInOrderReportTheZeroVersion) {
  CommonPopup* popup = open(PopupType_Message, "dev");
  engine::runFor(0.3);
  const engine::Vec2 bottom(10, 10);
  const engine::Vec2 top(10, 630);
  tap(bottom.x, bottom.y);
  // The tap before this one was a correct first step. The miss sets the step back to 0, so the ten
  // taps below count from the beginning.
  tap(300, 300);  // anywhere else starts over
  EXPECT_EQ(popup->getGestureStep(), 0);
  const engine::Vec2 order[] = {bottom, bottom, top, top, bottom, top, bottom, top, bottom, bottom};
  for (const engine::Vec2& point : order) tap(point.x, point.y);
  EXPECT_TRUE(GameData::sharedDirector()->reportZeroVersion);
  EXPECT_NE(textsOf(popup->getFrame()).find("[ver 0.0.0 on]"), std::string::npos)
      << textsOf(popup->getFrame());
  // The flag lives in the shared game data and not in the popup, so closing the popup would not
  // turn it off.
  GameData::sharedDirector()->reportZeroVersion = false;
}

}  // namespace
}  // namespace frameworktest
