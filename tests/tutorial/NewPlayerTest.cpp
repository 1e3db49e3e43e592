// A new player from the title to the tutorial hub with an account: the opening story,
// the platform login offer skipped, the starter and the nickname, "/welcome" then
// "/login", all through real touches; and the ways that course can fail.
#include <json/value.h>

#include <string>

#include "TutorialReply.h"
#include "TutorialTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Basecamp_Home.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"

namespace tutorialtest {
namespace {

int storedAccount() {
  return engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_AccountID), 0);
}

class NewPlayerTest : public TutorialTest {};

TEST_F(NewPlayerTest, FromTheTitleThroughStoryStarterAndNicknameToAnAccountInTheTutorialHub) {
  ASSERT_TRUE(startFromTitle());
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_Start);
  // Nothing on the island can be tapped while the story plays.
  for (int tag = 0; tag <= Tutorial_Scene_Basecamp::Button_WorldMap; ++tag) {
    EXPECT_FALSE(hub()->buildingButton(tag)->isEnabled()) << tag;
  }
  playToNickname(1);
  Tutorial_Basecamp_Home* window = house();
  EXPECT_EQ(window->getChosenMonster(), 114);
  EXPECT_TRUE(window->getNicknameBox()->isKeyboardOpen());
  EXPECT_EQ(countOf("/welcome"), 0);

  submitNickname("Keeper");
  ASSERT_TRUE(waitForRequest("/login"));
  ASSERT_TRUE(pumpUntil([] { return popupKind() == PopupType_UserInfoConfirm; }));
  // The request the account is made from: the typed name and the chosen starter, and no
  // platform account where none is known.
  const Json::Value welcome = lastBody("/welcome");
  EXPECT_EQ(welcome["nickname"].asString(), "Keeper");
  EXPECT_EQ(welcome["mon_id"].asInt(), 114);
  EXPECT_FALSE(welcome.isMember("gpgs_account"));
  // The new account is this device's login, and the login after the welcome used it.
  EXPECT_EQ(storedAccount(), 20001);
  EXPECT_EQ(lastBody("/login")["account"].asInt(), 20001);
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_BasecampWelcome);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.nickname, "Keeper");
  EXPECT_EQ(window->getNicknameFrame(), nullptr);

  // Closing the player-info popup points at the house's first quest.
  answerPopup(kPopupTagYes);
  EXPECT_TRUE(house()->getCircle().isShown());
  EXPECT_NE(house()->getQuestMarkLayer()->getChildByTag(TutorialReply::kFirstHomeQuest), nullptr);
}

TEST_F(NewPlayerTest, TheStarterInfoMarkShowsDetailsWithoutChoosing) {
  enterTutorialHub(eTutorialStep_Start);
  hub()->introEnd();
  answerPopup(1);
  tap(hub()->buildingButton(0));
  runFor(0.5);
  Tutorial_Basecamp_Home* window = house();
  ASSERT_NE(window, nullptr);
  // The player cannot leave before the account exists.
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_TRUE(window->keyBackClicked());
  EXPECT_EQ(house(), window);
  tap(window->getStarterFrame()->getChildByTag(27 + Tutorial_Basecamp_Home::kInfoMarkTagBase));
  runFor(0.5);
  EXPECT_EQ(window->getChosenMonster(), 0);
  EXPECT_FALSE(window->getSelectButton()->isEnabled());
  EXPECT_FALSE(window->getSelectionBox()->isVisible());
}

TEST(NicknameRuleTest, TwoToTenLettersThatPassTheInputCheck) {
  DataSheet::getInstance()->m_badWordSet.insert("grim");
  const struct {
    const char* nickname;
    int refusal;
  } cases[] = {
      {"ab", 0},
      {"abcdefghij", 0},
      {"\xea\xb0\x80\xeb\x82\x98", 0},  // two Korean letters, six bytes
      {"a", Tutorial_Basecamp_Home::kTextWrongLength},
      {"abcdefghijk", Tutorial_Basecamp_Home::kTextWrongLength},
      {"", Tutorial_Basecamp_Home::kTextWrongLength},
      {"grimly", Tutorial_Basecamp_Home::kTextRefusedWord},
      {"ab\xff", Tutorial_Basecamp_Home::kTextRefusedWord},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tutorial_Basecamp_Home::nicknameRefusal(c.nickname), c.refusal) << c.nickname;
  }
  DataSheet::getInstance()->m_badWordSet.clear();
}

// A refused name is refused on the device: its message shows and nothing is sent.
TEST_F(NewPlayerTest, ARefusedNicknameShowsItsMessageAndSendsNothing) {
  DataSheet::getInstance()->m_badWordSet.insert("grim");
  enterTutorialHub(eTutorialStep_Start);
  playToNickname(0);
  const struct {
    const char* nickname;
    const char* message;
  } cases[] = {{"a", "T188 2-10"}, {"abcdefghijk", "T188 2-10"}, {"grimly", "T222"}};
  for (const auto& c : cases) {
    submitNickname(c.nickname);
    runFor(0.2);
    EXPECT_EQ(house()->getMessageLabel()->getString(), c.message) << c.nickname;
  }
  EXPECT_EQ(countOf("/welcome"), 0);
  DataSheet::getInstance()->m_badWordSet.clear();
}

// A refused "/welcome" leaves the frame open for another try and the step at 1.
TEST_F(NewPlayerTest, ARefusedWelcomeShowsWhyAndKeepsTheFrame) {
  enterTutorialHub(eTutorialStep_Start);
  playToNickname(2);
  const struct {
    int state;
    const char* serverMessage;
    const char* shown;
  } cases[] = {{1, "taken", "T189"}, {7, "try later", "try later"}};
  int sent = 0;
  for (const auto& c : cases) {
    Json::Value refused(Json::objectValue);
    refused["RESULT"]["state"] = c.state;
    refused["RESULT"]["err_msg"] = c.serverMessage;
    server_.setReply("/welcome", refused);
    submitNickname("Keeper");
    ASSERT_TRUE(waitForRequest("/welcome", ++sent));
    runFor(0.2);
    EXPECT_EQ(house()->getMessageLabel()->getString(), c.shown) << c.state;
    EXPECT_NE(house()->getNicknameFrame(), nullptr);
  }
  EXPECT_EQ(countOf("/login"), 0);
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_Start);
}

// The account exists once "/welcome" succeeded; a failed "/login" after it leaves the
// step at 1 and goes back to the title, which logs in again with the stored account and
// resumes the tutorial where the title's correction puts a step-1 player.
TEST_F(NewPlayerTest, AFailedLoginAfterTheWelcomeGoesToTheTitleWhichResumesTheTutorial) {
  ASSERT_TRUE(startFromTitle());
  playToNickname(3);
  const Json::Value login = server_.sampleReply("/login");
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "login refused";
  server_.setReply("/login", refused);
  submitNickname("Keeper");
  ASSERT_TRUE(waitForRequest("/login"));
  ASSERT_TRUE(pumpUntil([] { return popupKind() == PopupType_MessageToTitle; }));
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_Start);
  EXPECT_EQ(storedAccount(), 20001);

  server_.setReply("/login", login);
  server_.clearReceived();
  engine::RefPtr<engine::Node> failed(hub());
  answerPopup(kPopupTagOk);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_Title);
  ASSERT_TRUE(pumpUntil([&failed] {
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    return running != failed.get() && dynamic_cast<Tutorial_Scene_Basecamp*>(running) != nullptr;
  }));
  hub_ = hub();
  EXPECT_EQ(lastBody("/login")["account"].asInt(), 20001);
  EXPECT_EQ(countOf("/welcome"), 0);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_TutorialHub);
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, eTutorialStep_BasecampWelcome);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.nickname, "Keeper");
}

}  // namespace
}  // namespace tutorialtest
