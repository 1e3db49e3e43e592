/*
 * Gives screen tests a controlled stage: texts come from a lookup function, requests go to a
 * recording sender, and taps and the back key enter through the engine's dispatchers. The sender
 * is installed before the test body runs and taken out in TearDown, since it dies with the
 * fixture. The test scene notes popup and touch callbacks and then passes them to its base class,
 * so recording leaves the normal behaviour in place; its answer to the back key is set by the test
 * instead.
 */
#include "FrameworkTest.h"

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "support/UiTexts.h"

namespace frameworktest {
namespace {

// Texts whose placeholders the tests read back; empty for "T<id>".
std::string textFor(int id) {
  switch (id) {
    case 19:
    case 116:
    case 126:
    case 179:
    case 243:
      return "price %1";
    case 57:
      return "stamina %1 %2 %3 %4";
    case 169:
      return "battle %1 %2 %3";
    case 188:
      return "length %1 %2";
    default:
      return "";
  }
}

}  // namespace

TestScene* TestScene::create() {
  auto* scene = new TestScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

bool TestScene::keyBackClicked() {
  ++backPresses;
  return backHandled;
}

void TestScene::callback_PopupButton(int kind, int tag) {
  buttons.emplace_back(kind, tag);
  CommonScene::callback_PopupButton(kind, tag);
}

void TestScene::callback_allTouchEnable(bool enabled) {
  touchSwitches.push_back(enabled);
  CommonScene::callback_allTouchEnable(enabled);
}

TestWindow* TestWindow::create() {
  auto* window = new TestWindow();
  return engine::autoreleasedOrNull(window, window->init());
}

void FrameworkTest::SetUp() {
  test::loadUiTexts(textFor);
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_SoundBGM), 1);
  RequestChannel::install(&sender_);
}

void FrameworkTest::TearDown() {
  // The recorder goes with the fixture; the rest is reset after every test.
  RequestChannel::install(nullptr);
}

void FrameworkTest::run(CommonScene* scene) {
  engine::Director::getInstance()->runWithScene(scene);
}

void FrameworkTest::tap(float x, float y) {
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(x, y));
}

void FrameworkTest::tapCentreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // The middle is computed in the node's own coordinates and then converted, so the position and
  // scale of its parents count as well.
  const engine::Vec2 centre =
      node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  tap(centre.x, centre.y);
}

void FrameworkTest::pressBack() { engine::KeypadDispatcher::getInstance()->dispatchBackClicked(); }

}  // namespace frameworktest
