/*
 * Backs the capsule house and shop tests: a login reply is adjusted, the hub is entered with it,
 * and one window is opened over the hub and held in window_. The tests then act through touches
 * and popups, wait on the local server's log, and read back what was sent. The hub has to be
 * entered before a window is created, and teardown lets go of the window before the hub is taken
 * down.
 */
#include "CapsuleTest.h"

#include "basecamp/Basecamp_Gotcha.h"
#include "basecamp/Basecamp_Shop.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"

namespace capsuletest {

namespace {

constexpr int kShopTag = 100;

// Searches the node and its children depth first for an exact match, so "T17" does not match a
// label reading "T17 : 12". Visibility is not looked at.
bool showsText(const engine::Node* node, const std::string& text) {
  const auto* label = dynamic_cast<const engine::Label*>(node);
  if (label && label->getString() == text) return true;
  for (const engine::Node* child : node->getChildren()) {
    if (showsText(child, text)) return true;
  }
  return false;
}

}  // namespace

void CapsuleTest::SetUp() {
  HubTest::SetUp();
  server_.checkPayments(true);
  // The shop's goods area has its real size: cards are picked inside it.
  auto* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  std::vector<std::string> paths = savedPaths_;
  paths.push_back(std::string(TROVASK_FIXTURES_DIR) + "/pictures");
  files->setSearchPaths(paths);
}

// Popups and the window go first, while the hub still stands. The search paths are put back last,
// so the added picture directory does not carry over to later tests.
void CapsuleTest::TearDown() {
  PopupManager::sharedDirector()->clearAllPopup();
  window_ = nullptr;
  HubTest::TearDown();
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
}

// Members of `user` overwrite the sample's one by one, while `parts` replaces the whole owned
// list. Null parts keep the sample's; an empty array leaves the player with none.
Json::Value CapsuleTest::loginWith(const Json::Value& user, const Json::Value& parts) const {
  Json::Value login = loginReply();
  for (const std::string& name : user.getMemberNames()) login["USR"][name] = user[name];
  if (!parts.isNull()) login["USR_PART"] = parts;
  return login;
}

Basecamp_Gotcha* CapsuleTest::openHouse(const Json::Value& login) {
  enterHub(login);
  Basecamp_Gotcha* house = Basecamp_Gotcha::create();
  window_ = house;
  if (house) house->activity(0);
  engine::runFrames(1, hubtest::kFrame);
  return house;
}

Basecamp_Shop* CapsuleTest::openShop(int tab, const Json::Value& login) {
  enterHub(login);
  Basecamp_Shop* shop = Basecamp_Shop::create();
  window_ = shop;
  if (!shop) return nullptr;
  shop->setShopType(tab);
  shop->setTag(kShopTag);
  shop->activity(0);
  engine::runFrames(1, hubtest::kFrame);
  return shop;
}

CommonLayer* CapsuleTest::currentLayer() {
  CommonScene* scene = CommonLayer::getRunningScene();
  return scene ? scene->getCurrentLayer() : nullptr;
}

CommonPopup* CapsuleTest::topPopup() { return PopupManager::sharedDirector()->currentPopup(); }

bool CapsuleTest::popupShows(const std::string& text) {
  CommonPopup* popup = topPopup();
  return popup && showsText(popup, text);
}

// A missing popup ends only this helper, not the calling test.
void CapsuleTest::answerPopup(int tag) {
  CommonPopup* popup = topPopup();
  ASSERT_NE(popup, nullptr);
  tap(popup->getMenu()->getChildByTag(tag));
  runFor(0.5);
}

// `count` is a total over the server's log, so a repeated path needs a higher count or a cleared
// log. Arrival alone is not enough: the client must also have no request pending.
bool CapsuleTest::replied(const std::string& path, int count) {
  const bool answered = pumpUntil([this, path, count] {
    return countOf(path) >= count && engine::HttpClient::getInstance()->pendingCount() == 0;
  });
  engine::runFrames(2, hubtest::kFrame);
  return answered;
}

// Runs through the whole log so that the latest match wins; the result is null if the path was
// never requested.
Json::Value CapsuleTest::lastBody(const std::string& path) const {
  Json::Value body;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) body = arrival.data;
  }
  return body;
}

}  // namespace capsuletest
