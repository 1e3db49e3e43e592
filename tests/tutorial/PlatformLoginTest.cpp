// The platform login offered after the opening story: a player may sign in, and a
// platform account linked to an account loads that account instead of a new one.
#include <json/value.h>

#include <string>

#include "TutorialTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"

namespace tutorialtest {
namespace {

constexpr int kNone = -1;
constexpr int kLoginTag = 4;

class PlatformLoginTest : public TutorialTest {
 protected:
  // The story has ended; the player taps "log in" on the offer, and the platform reports
  // `account` (none when empty) after its sign-in.
  void signIn(const std::string& account) {
    enterTutorialHub(eTutorialStep_Start);
    hub()->introEnd();
    runFor(0.5);
    ASSERT_EQ(popupKind(), PopupType_PlatformConnectSuggest);
    answerPopup(kLoginTag);
    ASSERT_EQ(engine::StandInActivity::getInstance()->callsOf("signIn").size(), 1u);
    engine::StandInActivity::getInstance()->setStringAnswer("getGPGSID", account);
    GameUtil::callbackPlatformAccount();
    runFor(Tutorial_Scene_Basecamp::kLoginWaitSeconds + 0.5);
  }
  bool pointsAtTheHouse() const {
    engine::Node* menu = hub()->buildingButton(0)->getParent();
    return menu->getChildByTag(Tutorial_Scene_Basecamp::kArrowTag) != nullptr &&
           hub()->buildingButton(0)->isEnabled();
  }
};

TEST_F(PlatformLoginTest, WithoutAPlatformAccountAfterTheWaitTheOfferStaysUsable) {
  signIn("");
  EXPECT_EQ(countOf("/account_check"), 0);
  ASSERT_EQ(popupKind(), PopupType_PlatformConnectSuggest);
  EXPECT_TRUE(PopupManager::sharedDirector()->currentPopup()->isTouchEnabled());
  answerPopup(kPopupTagNo);
  EXPECT_TRUE(pointsAtTheHouse());
}

// "/account_check" says whether the platform account is linked to an account, and the
// player chooses whether to load it.
TEST_F(PlatformLoginTest, ALinkedAccountIsLoadedOrDeclined) {
  const struct {
    int linkedState;  // the reply's state: 0 linked, 1 not
    int answer;       // the button of "load it?", kNone when not asked
    bool restarts;    // the found account became this device's login
  } cases[] = {
      {1, kNone, false},
      {0, kPopupTagNo, false},
      {0, kPopupTagYes, true},
  };
  int checks = 0;
  for (const auto& c : cases) {
    Json::Value reply = server_.sampleReply("/account_check");
    reply["RESULT"]["state"] = c.linkedState;
    server_.setReply("/account_check", reply);
    GameData::sharedDirector()->refusedLinkFlag = false;
    signIn("g-1234");
    ASSERT_TRUE(waitForRequest("/account_check", ++checks)) << c.linkedState;
    runFor(0.5);
    EXPECT_EQ(lastBody("/account_check")["gpgs_account"].asString(), "g-1234");
    if (c.answer != kNone) {
      ASSERT_EQ(popupKind(), PopupType_PlatformDataLoad) << c.answer;
      answerPopup(c.answer);
    }
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(
        GameData::getDataKey(UserDefaultKey_AccountID), 0);
    if (c.restarts) {
      EXPECT_EQ(stored, reply["ACCOUNT"]["account"].asInt());
      ASSERT_EQ(popupKind(), PopupType_PlatformDataLoadGameRestart);
      answerPopup(kPopupTagYes);
      EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_Title);
    } else {
      EXPECT_EQ(stored, 0) << c.answer;
      EXPECT_EQ(GameData::sharedDirector()->refusedLinkFlag, c.answer == kPopupTagNo);
      EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_Start);
      EXPECT_TRUE(pointsAtTheHouse()) << c.linkedState;
    }
    hub_ = nullptr;
    engine::StandInActivity::getInstance()->reset();
  }
}

}  // namespace
}  // namespace tutorialtest
