/*
 * Drives the house through simulated touches and then runs frames, since layers change only as
 * time passes. Opening goes in order: hub, building, tab, with each step giving null if the one
 * before failed. The monster list and the popups are shared singletons, so TearDown clears them
 * before the hub goes.
 */
#include "HouseTabTest.h"

#include "MonsterListFixture.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Label.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"

namespace hubtest {

void HouseTabTest::SetUp() {
  basecamptest::packageListPictures(assets_);
  HubTest::SetUp();
}

void HouseTabTest::TearDown() {
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
  // Popups leave one at a time, with frames run after each before the next is looked for.
  while (PopupManager::sharedDirector()->currentPopup()) {
    PopupManager::sharedDirector()->popPopup(false);
    runFor(0.5);
  }
  HubTest::TearDown();
}

CommonLayer* HouseTabTest::current() {
  CommonScene* scene = CommonLayer::getRunningScene();
  return scene ? scene->getCurrentLayer() : nullptr;
}

Basecamp_Home* HouseTabTest::openHouse(const Json::Value& login) {
  enterHub(login);
  tap(building(Scene_Basecamp::Button_MonsterHouse));
  runFor(0.5);
  house_ = dynamic_cast<Basecamp_Home*>(current());
  return house_.get();
}

CommonLayer* HouseTabTest::openTab(int tab, const Json::Value& login) {
  if (!openHouse(login)) return nullptr;
  tap(house_->getTab(tab));
  runFor(0.6);
  return current();
}

bool HouseTabTest::replied(const std::string& path, int times) {
  return pumpUntil([this, path, times] {
    // Both conditions matter: the server may have counted the request while the client still waits
    // for its reply.
    return countOf(path) >= times && engine::HttpClient::getInstance()->pendingCount() == 0;
  });
}

void HouseTabTest::tapListCard(int seq) {
  const MonsterBox* card = MonsterInvenLayer::getInstance()->getCard(seq);
  // A failed ASSERT leaves only this helper, so callers check the shown seq themselves.
  ASSERT_NE(card, nullptr);
  engine::TouchDispatcher::getInstance()->tap(
      card->getParent()->convertToWorldSpace(card->getPosition()));
  runFor(0.1);
}

void HouseTabTest::drag(const engine::Vec2& from, const engine::Vec2& to) {
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  constexpr int kSteps = 8;
  touches->touchBegan(0, from);
  runFor(kFrame);
  for (int step = 1; step <= kSteps; ++step) {
    // From 0 to 80 the moves land on 10, 20 and so on up to 80, so the lift adds no distance.
    touches->touchMoved(0, from + (to - from) * (static_cast<float>(step) / kSteps));
    runFor(kFrame);
  }
  touches->touchEnded(0, to);
  runFor(kFrame);
}

// Goes depth first and includes hidden nodes, as visibility is not checked.
std::string HouseTabTest::textsUnder(const engine::Node* node) {
  std::string text;
  if (!node) return text;
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) text += label->getString();
  for (const engine::Node* child : node->getChildren()) text += textsUnder(child);
  return text;
}

std::string HouseTabTest::popupText() {
  return textsUnder(PopupManager::sharedDirector()->currentPopup());
}

}  // namespace hubtest
