// The settings board driven as a player against the local game server: each switch
// stored at once and shown again, the push update on closing, the buttons under
// review, coupon results, the language change, and the account link for an own,
// another, a new and an already linked platform account, through Google Play Games
// and Facebook.
#include <json/value.h>

#include <string>
#include <vector>

#include "ModesTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"
#include "modes/OptionLayer.h"

namespace modestest {
namespace {

constexpr int kBoardZ = 11;
constexpr int kCouponSendTag = 8;

class SettingsTest : public ModesTest {
 protected:
  // Every test starts from the same switches: music, effects and push on, battery saving off. The
  // base setup comes first because it brings up the game and the login. The values are flushed
  // since the tests read them back from the file.
  void SetUp() override {
    ModesTest::SetUp();
    for (int key : {UserDefaultKey_SoundBGM, UserDefaultKey_SoundEFFECT, UserDefaultKey_PushAlarm})
      store()->setIntegerForKey(GameData::getDataKey(key), 1);
    store()->setIntegerForKey(GameData::getDataKey(UserDefaultKey_BatteryLow), 0);
    store()->flush();
    GameData::sharedDirector()->versionInfo.review_yn = 0;
  }
  // Each call makes a new board and lets go of the one before. The frames after it let the board
  // finish coming in, so that taps land on its buttons.
  void openBoard() {
    board_ = OptionLayer::create();
    ASSERT_NE(board_.get(), nullptr);
    board_->activity(kBoardZ);
    engine::runFor(0.3, kFrame);
  }
  // Taps what the board shows under `tag`, after the popups in the way have settled.
  void tapButton(int tag) {
    // The board gives null for a button it does not show, so a missing one fails here with its
    // tag.
    engine::Node* button = board_->getButton(tag);
    ASSERT_NE(button, nullptr) << tag;
    tapCentreOf(button);
  }
  // Null when the tag belongs to nothing or to a button that is not a toggle.
  engine::MenuItemToggle* toggle(int tag) const {
    return dynamic_cast<engine::MenuItemToggle*>(board_->getButton(tag));
  }
  static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
  // As the file holds it: what was flushed.
  static int storedOnDisk(int key) {
    store()->reload();
    // A key missing from the file reads as -1, which differs from both switch values, 0 and 1.
    return store()->getIntegerForKey(GameData::getDataKey(key), -1);
  }
  static engine::StandInActivity* platform() { return engine::StandInActivity::getInstance(); }
  static PopupType topKind() {
    // Without a popup this gives a value outside the expected kinds, so a comparison fails instead
    // of reading through null.
    return topPopup() ? topPopup()->getKind() : static_cast<PopupType>(-1);
  }
  // Popups scale in and out over frames. Checks of what is on top, and taps on the board below,
  // wait for that to end.
  static void settlePopups() { engine::runFor(PopupManager::kAnimationSeconds + 0.05, kFrame); }

  // Holding a reference keeps a closed board alive, so a test can still ask whether it has left
  // its parent.
  engine::RefPtr<OptionLayer> board_;
};

TEST_F(SettingsTest, EachSwitchIsStoredAtOnceActsAndIsShownWhenTheBoardOpensAgain) {
  openBoard();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  engine::Director* director = engine::Director::getInstance();
  const struct {
    int tag;
    int key;
  } rows[] = {{OptionLayer::Tag_Music, UserDefaultKey_SoundBGM},
              {OptionLayer::Tag_Effects, UserDefaultKey_SoundEFFECT},
              {OptionLayer::Tag_Push, UserDefaultKey_PushAlarm},
              {OptionLayer::Tag_Battery, UserDefaultKey_BatteryLow}};
  // Each switch is tapped twice, over and back, so every row ends as it began and the next one
  // starts from a known state.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    const int before = storedOnDisk(row.key);
    // A toggle's index 0 is its on picture and 1 its off picture, the reverse of the stored value.
    // Music stored as 1 shows index 0; battery saving stored as 0 shows index 1.
    EXPECT_EQ(toggle(row.tag)->getSelectedIndex(), before == 0 ? 1u : 0u);
    const size_t stops = audio->eventsOf(engine::AudioAction::StopMusic).size();
    const size_t plays = audio->eventsOf(engine::AudioAction::PlayMusic).size();
    tapButton(row.tag);
    EXPECT_EQ(storedOnDisk(row.key), before == 0 ? 1 : 0);
    // Only the music switch touches the music: switching it off adds one stop, switching it on
    // again one play. The other three rows must add neither.
    EXPECT_EQ(audio->eventsOf(engine::AudioAction::StopMusic).size(),
              stops + (row.tag == OptionLayer::Tag_Music ? 1 : 0));
    tapButton(row.tag);
    EXPECT_EQ(storedOnDisk(row.key), before);
    EXPECT_EQ(audio->eventsOf(engine::AudioAction::PlayMusic).size(),
              plays + (row.tag == OptionLayer::Tag_Music ? 1 : 0));
  }
  // The push switch was tapped twice in the loop, and the two taps together made a single removal
  // of local pushes.
  EXPECT_EQ(platform()->callsOf("removeLocalPush").size(), 1u);
  // Battery saving is off again after the loop, so this tap turns it on and the frame interval
  // doubles to 1/30 s. The next tap brings back 1/60 s.
  tapButton(OptionLayer::Tag_Battery);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
  tapButton(OptionLayer::Tag_Battery);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

  // Everything switched over, the board closed by the back key and opened anew.
  for (const auto& row : rows) tapButton(row.tag);
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(board_->getParent(), nullptr);
  openBoard();
  for (const auto& row : rows) {
    // Three switches went from on to off and show index 1. Battery saving went from off to on and
    // shows index 0.
    EXPECT_EQ(toggle(row.tag)->getSelectedIndex(), row.tag == OptionLayer::Tag_Battery ? 0u : 1u)
        << row.tag;
  }
}

TEST_F(SettingsTest, ClosingSendsThePushSettingOnlyWhenItChangedAndTheReplyClosesTheBoard) {
  const struct {
    int pushTaps;
    // The cases run on from each other. The first leaves push off; the second starts there, taps
    // twice, ends at off again and sends nothing. So what counts is a change since the board
    // opened, not a difference from a fixed value.
    bool sends;
  } cases[] = {{1, true}, {2, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pushTaps);
    openBoard();
    for (int i = 0; i < c.pushTaps; ++i) tapButton(OptionLayer::Tag_Push);
    // Counted after the taps, so whatever is added from here on comes from closing the board.
    const size_t sent = received("/option").size();
    tapCentreOf(board_->getCloseItem());
    tapCentreOf(board_->getCloseItem());  // no second press while the request is out
    if (c.sends) {
      // This is as long as an unsent close takes to remove the board, so finding it still in place
      // shows that it waits for the server.
      engine::runFor(0.3, kFrame);
      EXPECT_NE(board_->getParent(), nullptr) << "open until the reply";
      ASSERT_TRUE(waitForReply());
      EXPECT_EQ(received("/option").size(), sent + 1);
    }
    engine::runFor(0.3, kFrame);
    EXPECT_EQ(board_->getParent(), nullptr);
    // Exactly one request, or none: the second press on the close button added nothing.
    EXPECT_EQ(received("/option").size(), sent + (c.sends ? 1 : 0));
  }
}

TEST_F(SettingsTest, UnderReviewTheCouponButtonIsAbsentAndTheOthersMoveUp) {
  const struct {
    int review;
    std::vector<float> heights;  // of tags 4 to 7; empty: absent
  } cases[] = {{0, {243, 178, 113, 48}}, {1, {210, 145, 80}}};
  // Buttons stand 65 apart in both layouts. With review off there are four, from 243 down to 48;
  // with it on there are three, from 210 down to 80.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.review);
    GameData::sharedDirector()->versionInfo.review_yn = c.review;
    openBoard();
    for (int tag = OptionLayer::Tag_Account; tag <= OptionLayer::Tag_Coupon; ++tag) {
      // The index runs from 0 for the account button to 3 for the coupon button. Under review the
      // list has three heights, so index 3 is past its end and that button must be absent.
      const size_t index = static_cast<size_t>(tag - OptionLayer::Tag_Account);
      engine::Node* button = board_->getButton(tag);
      if (index >= c.heights.size()) {
        EXPECT_EQ(button, nullptr) << tag;
        continue;
      }
      ASSERT_NE(button, nullptr) << tag;
      EXPECT_FLOAT_EQ(button->getPositionY(), c.heights[index]) << tag;
      EXPECT_FLOAT_EQ(button->getPositionX(), 400.0f) << tag;
    }
    // The flag is set before each board is created, so the board of this case is closed and the
    // next case gets its own.
    board_->close();
    engine::runFor(0.3, kFrame);
  }
}

TEST_F(SettingsTest, ACouponIsSentFromItsPopupWhichClosesBeforeTheResultShows) {
  openBoard();
  // The order matters, as the server keeps used coupons over the run: the first serial succeeds
  // with T215, and the same serial again answers T248.
  const struct {
    const char* serial;
    const char* message;
  } cases[] = {{"WELCOME-2026", "T215"},
               {"WELCOME-2026", "T248"},  // used already
               {"EXPIRED-2025", "T246"},
               {"NO-SUCH-ONE", "T247"},
               {"NOT-YET-2027", "T249"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    tapButton(OptionLayer::Tag_Coupon);
    ASSERT_EQ(topKind(), PopupType_Coupon);
    // The serial is put into the edit box directly, without going through a keyboard.
    topPopup()->getEditBox()->setText(c.serial);
    tapPopupButton(kCouponSendTag);
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(received("/couponUse").back()["coupon_serial"], c.serial);
    EXPECT_EQ(received("/couponUse").back()["pwd"], "local-sample-pwd");
    // A count of one shows that the coupon popup is gone and the result did not open on top of it.
    ASSERT_EQ(PopupManager::sharedDirector()->getPopupCount(), 1u);
    EXPECT_EQ(topKind(), PopupType_Message);
    EXPECT_NE(topPopupText().find(c.message), std::string::npos) << topPopupText();
    tapPopupButton(kPopupTagOk);
    // The message has to be gone before the next case taps the coupon button on the board behind
    // it.
    settlePopups();
    ASSERT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  }
}

TEST_F(SettingsTest, TheLanguagePageChangesTheLanguageOnlyWhenAnotherIsChosen) {
  setLanguage(Language_English);
  openBoard();
  tapButton(OptionLayer::Tag_Language);
  ASSERT_EQ(board_->getPage(), OptionLayer::Page_Language);
  // The main page's buttons are hidden, not removed, while the language page is open, so they can
  // still be looked up by tag.
  EXPECT_FALSE(board_->getButton(OptionLayer::Tag_Music)->isVisible());
  // Language entries are children of the board's node, and their tags follow the language numbers
  // from the first one.
  const auto language = [&](int index) {
    return board_->getBoard()->getChildByTag(OptionLayer::Tag_FirstLanguage + index);
  };
  EXPECT_EQ(board_->getChosenLanguageTag(), OptionLayer::Tag_FirstLanguage + Language_English);
  // The chosen language is drawn in full white and the others in grey, so the colours have to
  // follow each choice.
  EXPECT_EQ(language(Language_English)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(language(Language_Korean)->getColor(), engine::Color3B(100, 100, 100));

  // The current language chosen: OK goes back to the main page and asks nothing.
  tapButton(OptionLayer::Tag_LanguageOk);
  EXPECT_EQ(board_->getPage(), OptionLayer::Page_Main);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_TRUE(board_->getButton(OptionLayer::Tag_Music)->isVisible());

  // The back key and the close button lead back to the main page, with the choice undone.
  tapButton(OptionLayer::Tag_Language);
  tapCentreOf(language(Language_Korean));
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_EQ(board_->getPage(), OptionLayer::Page_Main);
  tapButton(OptionLayer::Tag_Language);
  // Korean was tapped before the back key, yet the page opens again on English: a choice not
  // confirmed with OK is forgotten.
  EXPECT_EQ(board_->getChosenLanguageTag(), OptionLayer::Tag_FirstLanguage + Language_English);
  tapCentreOf(board_->getCloseItem());
  EXPECT_EQ(board_->getPage(), OptionLayer::Page_Main);
  // On this page the close button only leaves the page; the board itself must still have its
  // parent.
  EXPECT_NE(board_->getParent(), nullptr);

  tapButton(OptionLayer::Tag_Language);
  tapCentreOf(language(Language_Japanese));
  EXPECT_EQ(board_->getChosenLanguageTag(), OptionLayer::Tag_FirstLanguage + Language_Japanese);
  EXPECT_EQ(language(Language_Japanese)->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(language(Language_English)->getColor(), engine::Color3B(100, 100, 100));
  tapButton(OptionLayer::Tag_LanguageOk);
  ASSERT_EQ(topKind(), PopupType_LanguageChange);
  // OK alone changes nothing. The language stays English until the question is answered with yes.
  EXPECT_EQ(getLanguage(), Language_English);
  tapPopupButton(kPopupTagYes);
  EXPECT_EQ(getLanguage(), Language_Japanese);
  EXPECT_EQ(storedOnDisk(UserDefaultKey_Language), Language_Japanese);
  // The scene is replaced some frames later, so the wait compares the running scene with the
  // test's own pointer and does not read through it.
  ASSERT_TRUE(
      pumpUntil([this] { return engine::Director::getInstance()->getRunningScene() != scene_; }));
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, 0);
}

// The account-link popup's Google button, with the platform signed in as `platformAccount`.
class AccountLinkTest : public SettingsTest {
 protected:
  // The platform's answer is set before the press that asks for it. The popup's kind is checked
  // first, because tag 4 means the Google button only in the link popup.
  void askWithGoogle(const std::string& platformAccount) {
    platform()->setStringAnswer("getGPGSID", platformAccount);
    tapButton(OptionLayer::Tag_Account);
    ASSERT_EQ(topKind(), PopupType_MachineChange);
    tapPopupButton(4);
  }
};

TEST_F(AccountLinkTest, TheServersAnswerLeadsBackToTheLinkOrOnToLoadingOrLinking) {
  // The cases share one server, so the one that links comes last. It ties gpgs-new-device to the
  // player, while the case before it needs that account to be still unlinked.
  const struct {
    const char* platformAccount;
    const char* recordedLink;  // the player's record already linked to another
    PopupType shown;
    bool links;
  } cases[] = {
      {"gpgs-sample-keeper", "", PopupType_MachineChange, false},  // the player's own
      {"gpgs-other-device", "", PopupType_PlatformDataLoad2DeleteNowData, false},
      {"gpgs-new-device", "gpgs-older", PopupType_PlatformDataLoadFailed, false},
      {"gpgs-new-device", "", PopupType_MachineChange, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platformAccount + std::string(" ") + c.recordedLink);
    // Overwritten for each case, so the link recorded by the player's own data never carries over
    // from the one before.
    GameData::sharedDirector()->userInfo.gpgs_account = c.recordedLink;
    openBoard();
    const size_t links = received("/account_link").size();
    askWithGoogle(c.platformAccount);
    ASSERT_TRUE(waitForReply());
    if (c.links) {
      // Linking takes two replies in turn: the one to the check, which leads to the link request,
      // and the one to the link itself.
      ASSERT_TRUE(waitForReply());
    }
    EXPECT_EQ(received("/account_check").back()["gpgs_account"], c.platformAccount);
    // Compared with the count at the start of the case: one more when the case links, the same
    // number when the answer leads elsewhere.
    ASSERT_EQ(received("/account_link").size(), links + (c.links ? 1 : 0));
    if (c.links) {
      EXPECT_EQ(received("/account_link").back()["gpgs_account"], c.platformAccount);
      EXPECT_EQ(received("/account_link").back()["pwd"], "local-sample-pwd");
      EXPECT_EQ(GameData::sharedDirector()->userInfo.gpgs_account, c.platformAccount);
    }
    settlePopups();
    EXPECT_EQ(topKind(), c.shown);
    // The cases end on different popups, so all are cleared at once instead of each being answered
    // through its own buttons.
    PopupManager::sharedDirector()->clearAllPopup();
    board_->close();
    engine::runFor(0.3, kFrame);
  }
}

TEST_F(AccountLinkTest, LoadingTheOtherAccountStoresItsLoginAndRestartsAtTheTitle) {
  openBoard();
  askWithGoogle("gpgs-other-device");
  ASSERT_TRUE(waitForReply());
  settlePopups();
  ASSERT_EQ(topKind(), PopupType_PlatformDataLoad2DeleteNowData);
  // Loading replaces the player's present data, so it is asked twice, by two popups of different
  // kinds. Yes to the first only brings up the second.
  tapPopupButton(kPopupTagYes);
  settlePopups();
  ASSERT_EQ(topKind(), PopupType_PlatformDataLoad2DeleteNowData2);
  tapPopupButton(kPopupTagYes);
  // Read right after the press with no wait for another reply, so the account id and password come
  // from the answer to the check. The id is read from the file, which shows it was flushed.
  EXPECT_EQ(storedOnDisk(UserDefaultKey_AccountID), 10077);
  EXPECT_EQ(GameData::getAccountPassword(), "local-far-pwd");
  ASSERT_TRUE(
      pumpUntil([this] { return engine::Director::getInstance()->getRunningScene() != scene_; }));
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, 0);
}

TEST_F(AccountLinkTest, ThePlatformsLoginAnswersReachTheBoard) {
  openBoard();
  // No Google account yet: the platform login starts, and its answer is checked 7 s on.
  askWithGoogle("");
  // An empty account id means nobody is signed in, so the press starts the platform's login
  // instead of asking the server.
  EXPECT_EQ(platform()->callsOf("signIn").size(), 1u);
  platform()->setStringAnswer("getGPGSID", "gpgs-sample-keeper");
  GameUtil::callbackPlatformAccount();
  // The board takes no touches between the platform's answer and the check, so nothing else can be
  // pressed during the delay.
  EXPECT_FALSE(board_->isTouchEnabled());
  // At 6.9 s nothing may have been sent yet. The next 0.2 s bring the time to 7.1 s, past the
  // delay, and the check goes out.
  engine::runFor(6.9, kFrame);
  EXPECT_TRUE(received("/account_check").empty());
  engine::runFor(0.2, kFrame);
  ASSERT_TRUE(waitForReply());
  EXPECT_EQ(received("/account_check").back()["gpgs_account"], "gpgs-sample-keeper");
  settlePopups();
  ASSERT_EQ(topKind(), PopupType_MachineChange);

  // Facebook: a failed login shows the link popup again after a moment; a good one asks
  // the server about the Facebook account and links it.
  tapPopupButton(6);
  // Tag 6 is the Facebook button of the link popup, and its press starts the platform's login
  // once.
  EXPECT_EQ(platform()->callsOf("facebookLogin").size(), 1u);
  settlePopups();
  GameUtil::callbackFacebookLoginResult(false);
  // Long enough for the pause after a failed login and the return of the link popup, so the second
  // try can start from it.
  engine::runFor(0.6, kFrame);
  ASSERT_EQ(topKind(), PopupType_MachineChange);
  tapPopupButton(6);
  settlePopups();
  // The id is set before the good result is reported, since the check that follows carries it.
  platform()->setStringAnswer("getFacebookID", "fb-new-device");
  GameUtil::callbackFacebookLoginResult(true);
  ASSERT_TRUE(waitForReply());
  // The first reply answers the check and the second the link, as with a new Google account.
  ASSERT_TRUE(waitForReply());
  EXPECT_EQ(received("/account_check").back()["fb_account"], "fb-new-device");
  EXPECT_EQ(received("/account_link").back()["fb_account"], "fb-new-device");
  settlePopups();
  EXPECT_EQ(topKind(), PopupType_MachineChange);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.fb_account, "fb-new-device");
  tapPopupButton(kPopupTagOk);
  settlePopups();
}

// The hidden gesture: ten taps in the window's left corners, in the popups' order.
class DeveloperPanelTest : public SettingsTest {
 protected:
  // The points lie 10 units inside the left edge, at the bottom and the top, so they follow the
  // window's height. All ten taps are sent with no frame between them, and their order is part of
  // the gesture.
  static void tapTheGesture() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 bottom(10, 10);
    const engine::Vec2 top(10, win.height - 10);
    for (const engine::Vec2& point :
         {bottom, bottom, top, top, bottom, top, bottom, top, bottom, bottom}) {
      tap(point);
    }
  }
};

#ifndef TROVASK_DEVELOPER_PANEL
// Built only without the developer panel, so a build holds either this test or the one below.
// After the same gesture the page, debug level and version text are unchanged and the login button
// does not exist.
TEST_F(DeveloperPanelTest, TheGestureOpensNothingInAPlayersBuild) {
  openBoard();
  tapTheGesture();
  EXPECT_EQ(board_->getPage(), OptionLayer::Page_Main);
  EXPECT_EQ(GameData::sharedDirector()->debugLevel, 0);
  EXPECT_EQ(board_->getVersionLabel()->getString(), "ver " + GameUtil::getPgmVer());
  EXPECT_EQ(board_->getButton(OptionLayer::Tag_DeveloperLogin), nullptr);
}
#else
// Goes from the gesture to the switches and then to the login. The login comes last because it
// ends by leaving the scene that holds the board.
TEST_F(DeveloperPanelTest, TheGestureOpensThePanelWhoseSwitchesAndLoginWork) {
  openBoard();
  tapTheGesture();
  ASSERT_EQ(board_->getPage(), OptionLayer::Page_Developer);
  EXPECT_EQ(GameData::sharedDirector()->debugLevel, 1);
  EXPECT_EQ(board_->getVersionLabel()->getString(), "ver " + GameUtil::getPgmVer() + " on");
  EXPECT_FALSE(board_->getButton(OptionLayer::Tag_Music)->isVisible());

  tapButton(OptionLayer::Tag_FpsShow);
  EXPECT_TRUE(engine::Director::getInstance()->isDisplayStats());
  // Like the player's switches this one is flushed at once, so it can be read back from the file.
  EXPECT_EQ(storedOnDisk(UserDefaultKey_FpsShow), 1);
  tapButton(OptionLayer::Tag_BattleSpeed);
  // The switch goes between two factors: the first tap gives 4, the second returns to 1.
  EXPECT_EQ(GameData::sharedDirector()->battleSpeedFactor, 4);
  tapButton(OptionLayer::Tag_BattleSpeed);
  EXPECT_EQ(GameData::sharedDirector()->battleSpeedFactor, 1);

  // The two boxes are told apart only by their order among the board's children: the nickname
  // first, the password second. A box added or moved on the board would change which one gets
  // which text.
  std::vector<engine::EditBox*> boxes;
  for (engine::Node* child : board_->getBoard()->getChildren()) {
    if (auto* box = dynamic_cast<engine::EditBox*>(child)) boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 2u);
  boxes[0]->setText("Far Keeper");
  boxes[1]->setText("local-far-pwd");
  tapButton(OptionLayer::Tag_DeveloperLogin);
  ASSERT_TRUE(waitForReply());
  // The nickname is sent URL-encoded, which matters here because it contains a space, so it is
  // decoded before it is compared.
  EXPECT_EQ(GameUtil::urlDecode(received("/account_check").back()["nickname"].asString()),
            "Far Keeper");
  // The login is stored under the account that the server's answer names; only the nickname and
  // password were typed in.
  EXPECT_EQ(storedOnDisk(UserDefaultKey_AccountID), 10077);
  ASSERT_TRUE(
      pumpUntil([this] { return engine::Director::getInstance()->getRunningScene() != scene_; }));
}
#endif

}  // namespace
}  // namespace modestest
