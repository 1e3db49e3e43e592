/*
 * Sets up a running scene with a recording window on top, and gives tests the means to hold
 * monsters, change the monster table, send touches and back presses, and read the effects played.
 * Tables and language come first, then the scene, then the window, with a frame run after each of
 * the last two. Input goes through the engine's shared dispatchers, and each tap or back press is
 * followed by one frame, so a test can check the outcome straight away.
 */
#include "MonsterViewTest.h"

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "core/UserMonster.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/storage/UserDefault.h"
#include "support/FixtureTables.h"

namespace basecamptest {

ViewScene* ViewScene::create() {
  auto* scene = new ViewScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

OwnerWindow* OwnerWindow::create() {
  auto* window = new OwnerWindow();
  return engine::autoreleasedOrNull(window, window->init());
}

void OwnerWindow::callback_childLayer(engine::Ref* sender) {
  reportedTags.push_back(static_cast<engine::Node*>(sender)->getTag());
}

// The sound setting is written before any window opens. A failed ASSERT here ends the set-up and
// keeps the test body from running.
void MonsterViewTest::SetUp() {
  ASSERT_TRUE(test::FixtureTables::load());
  setLanguage(Language_English);
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_SoundEFFECT), 1);
  scene_ = ViewScene::create();
  engine::Director::getInstance()->runWithScene(scene_);
  engine::runFrames(1, kFrame);
  owner_ = OwnerWindow::create();
  owner_->activity(1);
  engine::runFrames(1, kFrame);
  ASSERT_EQ(scene_->getCurrentLayer(), owner_);
  // Cleared last, so that sounds from opening the window do not count in playedEffects().
  engine::AudioEngine::getInstance()->clearHistory();
}

void MonsterViewTest::hold(const Json::Value& row) {
  UserMonster monster;
  monster.set(row);
  MonsterManager::sharedDirector()->setMonster(monster);
}

Json::Value MonsterViewTest::monsterRow(int seq, int monId, int level, int enhance, int minExp,
                                        int exp, int maxExp, int openRuneCells) {
  Json::Value row;
  row["seq"] = seq;
  row["mon_id"] = monId;
  row["mon_lv"] = level;
  row["enhance_lv"] = enhance;
  row["mon_min_exp"] = minExp;
  row["mon_exp"] = exp;
  row["mon_max_exp"] = maxExp;
  const char* const skills[] = {"skill_active_1", "skill_active_2", "skill_passive",
                                "skill_leader"};
  // Skill ids come from the loaded table, which must hold `monId`, so the row agrees with the
  // table's own data.
  const monData& table = DataSheet::getInstance()->m_monDataMap.at(monId);
  for (int slot = 0; slot < 4; ++slot) {
    row[skills[slot]] = table.getSkill(slot);
    row[std::string(skills[slot]) + "_lv"] = slot + 1;
  }
  Json::Value cells(Json::arrayValue);
  // Each cell is a bool: with `openRuneCells` at 5, cells 0 to 4 are true and 5 to 15 false.
  for (int cell = 0; cell < 16; ++cell) cells.append(cell < openRuneCells);
  row["rune_slot"] = cells;
  return row;
}

// Monsters not listed keep their evolution, an id without a row is passed over, and for an id
// listed twice the last entry wins.
void MonsterViewTest::relinkEvolutions(const std::vector<std::pair<int, int>>& evolutions) {
  Json::Value rows = test::FixtureTables::rows("DT_MON");
  for (Json::Value& row : rows) {
    for (const auto& [monId, evoId] : evolutions) {
      if (row["mon_id"].asInt() == monId) row["evo_id"] = evoId;
    }
  }
  // A failure here returns from this helper only; the calling test runs on.
  ASSERT_TRUE(DataSheet::getInstance()->DataLoadMonsterInfo(&rows));
}

// The bounding box is in the parent's coordinates, so the parent does the conversion. Without a
// parent the middle is returned as it is.
engine::Vec2 MonsterViewTest::centreOf(const engine::Node* node) {
  const engine::Rect box = node->getBoundingBox();
  const engine::Vec2 middle(box.getMidX(), box.getMidY());
  return node->getParent() ? node->getParent()->convertToWorldSpace(middle) : middle;
}

void MonsterViewTest::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher::getInstance()->tap(point);
  engine::runFrames(1, kFrame);
}

void MonsterViewTest::pressBack() {
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  engine::runFrames(1, kFrame);
}

std::vector<std::string> MonsterViewTest::playedEffects() {
  std::vector<std::string> files;
  for (const auto& event :
       engine::AudioEngine::getInstance()->eventsOf(engine::AudioAction::PlayEffect))
    files.push_back(event.file);
  return files;
}

std::string MonsterViewTest::uiText(int id) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id);
}

}  // namespace basecamptest
