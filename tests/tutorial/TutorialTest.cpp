/*
 * Drives the tutorial from the outside: it prepares pictures, texts and scenes, enters the hub
 * directly or through the title, and then plays by taps while frames run. Set-up builds on the hub
 * tests' own and adds the tutorial's texts after it. The helpers look up the running scene, its
 * current window and the current popup afresh on each call, because playing replaces them. The top
 * bar's touch lock is shared between tests, so tear-down has to release it. Requests are checked
 * through what the local server recorded, after waiting for the replies.
 */
#include "TutorialTest.h"

#include <chrono>

#include "core/GameData.h"
#include "core/Language.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/RequestChannel.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "framework/TableVersions.h"
#include "network/NetworkManager.h"
#include "network/Scene_Title.h"
#include "network/ServerAddress.h"
#include "support/FixtureTables.h"
#include "support/SigningKey.h"
#include "support/WallClockPump.h"
#include "tutorial/IntroLayer.h"
#include "tutorial/Tutorial_Basecamp_Home.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"

namespace tutorialtest {

namespace {

constexpr int kLastTextId = 300;

// The same text goes in under each language, so what a test reads does not depend on the language
// the device is set to.
Json::Value textRow(int id, const std::string& text) {
  Json::Value row;
  row["index"] = id;
  for (const char* language : {"ko", "en", "jp", "ch", "cz"}) row[language] = text;
  return row;
}

// UI texts "T<id>", with the placeholders where the tutorial fills them in; the story.
void loadTexts() {
  Json::Value rows(Json::arrayValue);
  for (int id = 1; id <= kLastTextId; ++id) {
    // Text 150 becomes "T150 %1-%2" while 151 is plain "T151", so a test can recognise both the
    // text's id and the values put into it.
    const bool filled = id == 150 || id == 188;
    rows.append(textRow(id, "T" + std::to_string(id) + (filled ? " %1-%2" : "")));
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
  Json::Value story(Json::arrayValue);
  for (int n = 0; n < IntroLayer::kStoryTexts; ++n) {
    // Story line n gets the id kFirstStoryText + n. The loop is bounded by kStoryTexts, so
    // kStoryLines must hold at least that many lines or it is read past its end.
    story.append(textRow(IntroLayer::kFirstStoryText + n, kStoryLines[n]));
  }
  TextManager::sharedDirector()->DataLoadText(&story);
}

}  // namespace

void TutorialTest::SetUp() {
  // The frames the taps land in.
  assets_.writePicture("notice_board.png", 600, 300);
  assets_.writePicture("pop_up.png", 400, 260);
  assets_.writePicture("monsel_box.png", 100, 100);
  // The file numbers start at 1 while starter slots start at 0, so slot 0 belongs to
  // monsel_01.png. The fixed "0" in the name fits single-digit numbers.
  for (int k = 1; k <= Tutorial_Basecamp_Home::kStarterCount; ++k) {
    assets_.writePicture("monsel_0" + std::to_string(k) + ".png", 90, 90);
  }
  assets_.writePicture("monsel_question.png", 24, 24);
  HubTest::SetUp();
  loadTexts();
  SceneRegistry::registerScene(SceneId_Title, [] { return Scene_Title::scene(); });
  Tutorial_Scene_Basecamp::registerScene();
}

void TutorialTest::TearDown() {
  // The tutorial keeps the top bar locked until its end, which these tests never reach.
  while (MenuTopUi::sharedDirector()->getTouchDisableCount() > 0) {
    MenuTopUi::sharedDirector()->popTouchDisable();
  }
  HubTest::TearDown();
}

// The step and the scene ids are set before the scene is created, so the hub finds them in place
// while it is being built. The lock pushed here is released in TearDown.
void TutorialTest::enterTutorialHub(int step) {
  GameData* data = GameData::sharedDirector();
  data->setTutorialStep(step);
  MenuTopUi::sharedDirector()->pushTouchDisable();
  data->previousSceneId = SceneId_Title;
  data->currentSceneId = SceneId_TutorialHub;
  hub_ = Tutorial_Scene_Basecamp::scene();
  engine::Director::getInstance()->runWithScene(hub_.get());
  engine::runFrames(1, kFrame);
}

bool TutorialTest::startFromTitle() {
  Scene_Title::clearFailedStarts();
  // The device's own address of the server: a title after a return to it has
  // forgotten the announced one.
  ServerAddress::setBuiltInOverride(server_.address());
  // The signing key is installed before the content is served, because its public half is passed
  // along in the next call.
  test::SigningKey::install(env_.writablePath() + "cdn-key.pem");
  if (!server_.serveContent(TROVASK_SAMPLE_TABLES_DIR,
                            std::string(TROVASK_SAMPLE_DATA_DIR) + "/cdn/resource",
                            test::SigningKey::publicPem())) {
    return false;
  }
  Json::Value version = server_.sampleReply("/version");
  // Both addresses in the version reply are turned to the local server, the content under its /cdn
  // path. The reply must be in place before the title runs, as the title is what asks for it.
  version["VER_INFO"]["aws_cf_url"] = server_.address() + "/cdn";
  version["VER_INFO"]["request_addr"] = server_.address();
  server_.setReply("/version", version);
  GameData::sharedDirector()->currentSceneId = SceneId_Title;
  // Held, so that a new hub is never one at the address of the one before.
  engine::RefPtr<engine::Node> before(engine::Director::getInstance()->getRunningScene());
  engine::Director::getInstance()->runWithScene(Scene_Title::scene());
  const bool reached = pumpUntil([&before] {
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    // Being a tutorial hub is not enough: a hub left from an earlier start would end the wait at
    // once, so the scene must also differ from the one that ran before.
    return running != before.get() && dynamic_cast<Tutorial_Scene_Basecamp*>(running) != nullptr;
  });
  if (!reached) return false;
  hub_ = hub();
  // The downloaded interface texts are the fixture table's; the tests read their own.
  loadTexts();
  return true;
}

// Gives null while any other scene runs, which lets callers poll it during a scene change.
Tutorial_Scene_Basecamp* TutorialTest::hub() const {
  return dynamic_cast<Tutorial_Scene_Basecamp*>(engine::Director::getInstance()->getRunningScene());
}

Tutorial_Basecamp_Home* TutorialTest::house() const {
  Tutorial_Scene_Basecamp* scene = hub();
  return scene ? dynamic_cast<Tutorial_Basecamp_Home*>(scene->getCurrentLayer()) : nullptr;
}

// Each step needs the screen the previous one left, so a failed assertion ends the walk. It
// returns from this method alone: a calling test goes on unless it checks for a fatal failure
// itself. The slot indexes kStarterIds and must lie within it.
void TutorialTest::playToNickname(int slot) {
  // The story: a tap hurries each line.
  auto story = [this]() -> IntroLayer* {
    for (engine::Node* child : hub()->getChildren()) {
      if (auto* intro = dynamic_cast<IntroLayer*>(child)) return intro;
    }
    return nullptr;
  };
  ASSERT_NE(story(), nullptr);
  // The story is looked up again on each pass because it leaves the hub when it is over, and a
  // kept pointer would then dangle. The guard ends a stuck story after 2000 passes of 0.1 seconds,
  // 200 simulated seconds in all.
  for (int guard = 0; story() && guard < 2000; ++guard) {
    if (story()->getCurrentLine()) tapAt({10.0f, 10.0f});
    runFor(0.1);
  }
  ASSERT_EQ(story(), nullptr);
  ASSERT_EQ(popupKind(), PopupType_PlatformConnectSuggest);
  answerPopup(1);
  ASSERT_TRUE(hub()->buildingButton(0)->isEnabled());
  tap(hub()->buildingButton(0));
  runFor(0.5);
  Tutorial_Basecamp_Home* window = house();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getStarterFrame(), nullptr);
  // The starters are tagged with their monster ids, not with their slots, hence the detour through
  // kStarterIds.
  tap(window->getStarterFrame()->getChildByTag(Tutorial_Basecamp_Home::kStarterIds[slot]));
  ASSERT_TRUE(window->getSelectButton()->isEnabled());
  tap(window->getSelectButton());
  ASSERT_NE(window->getNicknameFrame(), nullptr);
}

void TutorialTest::submitNickname(const std::string& nickname) {
  Tutorial_Basecamp_Home* window = house();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getNicknameBox(), nullptr);
  window->getNicknameBox()->setText(nickname);
  tap(window->getCheckButton());
}

void TutorialTest::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
  engine::runFrames(1, kFrame);
}

// No popup reads as -1, so a comparison with an expected kind fails plainly instead of following a
// null pointer.
int TutorialTest::popupKind() {
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  return popup ? popup->getKind() : -1;
}

bool TutorialTest::waitForRequest(const std::string& path, int count) {
  return pumpUntil([this, path, count] {
    // An arrival at the server is not yet an answer at the client, so the wait also needs the
    // client to have no request pending. The count is a minimum, and further arrivals do not spoil
    // it.
    return countOf(path) >= count && engine::HttpClient::getInstance()->pendingCount() == 0;
  });
}

Json::Value TutorialTest::lastBody(const std::string& path) const {
  Json::Value body;
  for (const GameServer::Received& arrival : server_.received()) {
    // Later matches overwrite earlier ones, so the scan runs to the end of the list and leaves the
    // newest body.
    if (arrival.path == path) body = arrival.data;
  }
  return body;
}

// Replaces the login's quests rather than adding to them, and works on its own copy of the login.
// The pair {10032, 2} becomes one row with quest_id 10032 and progress 2; an empty list gives an
// empty array, not a missing member.
Json::Value TutorialTest::withQuests(Json::Value login,
                                     const std::vector<std::pair<int, int>>& progressById) {
  login["USR_QUEST"] = Json::Value(Json::arrayValue);
  for (const auto& [id, progress] : progressById) {
    Json::Value quest(Json::objectValue);
    quest["quest_id"] = id;
    quest["act_value"] = 1;
    quest["progress_act_value"] = 0;
    quest["progress"] = progress;
    quest["remain_sec"] = 0;
    login["USR_QUEST"].append(quest);
  }
  return login;
}

}  // namespace tutorialtest
