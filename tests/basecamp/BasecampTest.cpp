/*
 * Prepares a running scene on fixture data and gives the tests helpers to hold monsters and play
 * touches. SetUp loads the tables and texts before it creates the scene, and the touch helpers run
 * frames after the release, so a test can check the outcome at once.
 */
#include "BasecampTest.h"

#include <string>

#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "support/FixtureTables.h"

namespace basecamptest {
namespace {

constexpr int kLastTextId = 400;

// Text 12 reads "T12" in each of the five languages, so an expected text does not hang on the
// language set; ids above 400 get no row.
void loadTexts() {
  Json::Value rows(Json::arrayValue);
  for (int id = 1; id <= kLastTextId; ++id) {
    Json::Value row;
    row["index"] = id;
    for (const char* language : {"ko", "en", "jp", "ch", "cz"})
      row[language] = "T" + std::to_string(id);
    rows.append(row);
  }
  TextManager::sharedDirector()->DataLoadUI(&rows);
}

}  // namespace

BasecampScene* BasecampScene::create() {
  auto* scene = new BasecampScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void BasecampTest::SetUp() {
  // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body.
  ASSERT_TRUE(test::FixtureTables::load());
  loadTexts();
  UserInfo& user = GameData::sharedDirector()->userInfo;
  user.inven_cnt = 40;
  user.party_cnt = 5;
  user.gem = 100;
  user.max_cost = 100;
  scene_ = BasecampScene::create();
  engine::Director::getInstance()->runWithScene(scene_);
  engine::runFrames(1, kFrame);
}

UserMonster BasecampTest::monster(int seq, int monId, int level, int enchantLevel) {
  UserMonster record;
  record.seq = seq;
  record.mon_id = monId;
  record.mon_lv = level;
  record.enhance_lv = enchantLevel;
  return record;
}

void BasecampTest::hold(const UserMonster& record) {
  MonsterManager::sharedDirector()->setMonster(record);
}

void BasecampTest::hold(int seq, int monId, int level, int enchantLevel) {
  hold(monster(seq, monId, level, enchantLevel));
}

void BasecampTest::tap(const engine::Vec2& world) {
  engine::TouchDispatcher::getInstance()->tap(world);
  engine::runFrames(1, kFrame);
}

void BasecampTest::tapCentreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // The centre is taken in the node's own coordinates and then converted, so where the node sits
  // in the tree does not matter: 80x40 gives (40, 20) before the conversion.
  tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

int BasecampTest::topPopupKind() {
  const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
  return top ? top->getKind() : -1;
}

void BasecampTest::pressTopPopup(int tag) {
  engine::runFor(0.3, kFrame);
  const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
  // Leaves only this helper when it fails; the calling test goes on.
  ASSERT_NE(top, nullptr);
  const engine::Node* button = top->getMenu()->getChildByTag(tag);
  ASSERT_NE(button, nullptr) << "popup " << top->getKind() << " tag " << tag;
  tapCentreOf(button);
  engine::runFor(0.3, kFrame);
}

void BasecampTest::press(const engine::Vec2& world, float seconds) {
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, world);
  // The finger stays down while frames run, so code that measures a hold sees the time pass; tap()
  // hands over the whole touch in one call.
  engine::runFor(seconds, kFrame);
  touches->touchEnded(0, world);
  engine::runFrames(1, kFrame);
}

}  // namespace basecamptest
