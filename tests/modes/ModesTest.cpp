/*
 * Puts a logged-in game with a running scene under each test and gives the tests their means to
 * touch, wait and read back requests. The local server must be running before its addresses are
 * copied into the version info, and those must be set before the login is sent. Replies reach the
 * scene, which notes the request id and hands the reply to its current window; waiting for a reply
 * means watching that list of ids grow. Teardown lets open requests finish before the server
 * stops.
 */
#include "ModesTest.h"

#include <chrono>

#include "ChatServer.h"
#include "core/GameData.h"
#include "core/Language.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "modes/OptionLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/WebsocketManager.h"
#include "support/FixtureTables.h"
#include "support/UiTexts.h"
#include "support/WallClockPump.h"

namespace modestest {
namespace {

// Texts whose placeholders the tests read back; empty for "T<id>".
std::string textFor(int id) {
  switch (id) {
    case 119:
      return "%1 drew [%2] %3";
    case 187:
      return "%1 met %2";
    case 262:
      return "%1 cleared the tower";
    case 317:
      return "level %1";
    case 323:
      return "channel %1-%2";
    default:
      return "";
  }
}

// Pictures whose sizes decide where touches land.
const struct {
  const char* name;
  int width;
  int height;
} kPictures[] = {
    {"notice_board.png", 540, 340},   {"icon_close.png", 40, 40},
    {"tab_on.png", 64, 30},           {"tab_off.png", 64, 30},
    {"pop_up_s.png", 320, 200},       {"thumb_blank.png", 70, 70},
    {"chat_button_01.png", 60, 40},   {"chat_button_02.png", 60, 40},
    {"on_button.png", 60, 30},        {"off_button.png", 60, 30},
    {"common_button_2.png", 150, 50}, {"common_button.png", 100, 40},
    {"setting_pannel.png", 180, 50},
};

}  // namespace

HubLikeScene* HubLikeScene::create() { return engine::createAndInit<HubLikeScene>(); }

// The current window is looked up after the scene's own handling, so a window opened or closed
// there is taken into account. It hears the reply second.
void HubLikeScene::callback_network(int requestId, int subId) {
  replies.push_back(requestId);
  CommonScene::callback_network(requestId, subId);
  if (CommonLayer* window = getCurrentLayer()) window->callback_network(requestId, subId);
}

void HubLikeScene::callback_account() {
  // A platform answer is dropped when the current layer is missing or is another kind of window.
  if (auto* board = dynamic_cast<OptionLayer*>(getCurrentLayer())) board->callback_account();
}

void ModesTest::SetUp() {
  for (const auto& picture : kPictures)
    assets_.writePicture(picture.name, picture.width, picture.height);
  getLanguage();
  ASSERT_TRUE(test::FixtureTables::load());
  test::loadUiTexts(textFor);
  WebsocketManager::getInstance()->reset();
  RequestChannel::install(NetworkManager::sharedDirector());
  ASSERT_TRUE(server_.start());
  GameData* data = GameData::sharedDirector();
  data->versionInfo.request_addr = server_.address();
  data->versionInfo.chat_addr = server_.chat().address();
  scene_ = HubLikeScene::create();
  engine::Director::getInstance()->runWithScene(scene_);
  engine::runFrames(1, kFrame);

  NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value());
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(data->userInfo.getAccount(), kPlayerAccount);
  // The login's own reply is removed, so a test finds only the replies it caused.
  scene_->replies.clear();
}

void ModesTest::TearDown() {
  // Gives up after 20 s like every such wait; the result is not checked, and the server is stopped
  // either way.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  WebsocketManager::getInstance()->reset();
  server_.stop();
}

bool ModesTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, std::chrono::seconds(20));
}

// Counts from the moment of the call, so a reply heard earlier does not end the wait. A step that
// leads to two replies in turn needs two calls.
bool ModesTest::waitForReply() {
  const size_t before = scene_->replies.size();
  return pumpUntil([&] { return scene_->replies.size() > before; });
}

void ModesTest::tap(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
}

void ModesTest::tapCentreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // The centre is taken in the node's own coordinates and then converted, so the positions of its
  // parents are included.
  tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

std::vector<Json::Value> ModesTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

CommonPopup* ModesTest::topPopup() { return PopupManager::sharedDirector()->currentPopup(); }

void ModesTest::tapPopupButton(int tag) {
  CommonPopup* popup = topPopup();
  ASSERT_NE(popup, nullptr);
  engine::Node* button = popup->getMenu()->getChildByTag(tag);
  // Popups with a form keep some buttons in a second menu, which is searched only when the first
  // has no such tag.
  if (!button && popup->getFormMenu()) button = popup->getFormMenu()->getChildByTag(tag);
  ASSERT_NE(button, nullptr) << "popup " << popup->getKind() << " tag " << tag;
  // The popup is given its whole animation and a little more, so the button is hit at its final
  // place.
  engine::runFor(PopupManager::kAnimationSeconds + 0.05, kFrame);
  tapCentreOf(button);
}

std::string ModesTest::topPopupText() {
  std::string text;
  CommonPopup* popup = topPopup();
  if (!popup) return text;
  // Held in a std::function so that it can call itself. A node's text comes before its children's,
  // each ended by "|".
  std::function<void(const engine::Node*)> collect = [&](const engine::Node* node) {
    if (auto* label = dynamic_cast<const engine::Label*>(node)) text += label->getString() + "|";
    for (const engine::Node* child : node->getChildren()) collect(child);
  };
  collect(popup);
  return text;
}

}  // namespace modestest
