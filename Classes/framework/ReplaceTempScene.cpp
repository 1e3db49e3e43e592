/*
 * Fills the time between two scenes, with the scene id in GameData choosing both the picture shown
 * here and the scene built next. init prepares a hidden background, onEnter adds a random monster
 * or guide page with its tip and settles m_wait, and the end of the incoming transition starts a
 * one-shot timer of that length. When it fires, myReplaceScene purges the caches, has
 * SceneRegistry build the target and fades over to it.
 */
#include "framework/ReplaceTempScene.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"

namespace {

// A tip id is the first id plus a remainder, so monster tips span 97001 to 97030 and guide tips
// 98001 to 98011.
constexpr int kMonsterTipFirst = 97001;
constexpr int kMonsterTipCount = 30;
constexpr int kGuideTipFirst = 98001;
constexpr int kGuideTipCount = 11;

bool showsMonster(int sceneId) {
  return sceneId == SceneId_Dungeon || sceneId == SceneId_Battle ||
         sceneId == SceneId_TutorialBattle || sceneId == SceneId_TutorialDungeon;
}

int currentSceneId() { return GameData::sharedDirector()->currentSceneId; }

}  // namespace

bool compare_values_wrap(const std::string& a, const std::string& b) { return a < b; }

ReplaceTempScene* ReplaceTempScene::scene() { return create(); }

ReplaceTempScene* ReplaceTempScene::create() {
  auto* scene = new ReplaceTempScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}

bool ReplaceTempScene::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(false);
  m_background = engine::Sprite::create(
      showsMonster(currentSceneId()) ? "loading_backGound.png" : "loading_backGound_help.png");
  if (!m_background) return false;
  m_background->setAnchorPoint({0.5f, 0});
  m_background->setPosition(engine::Director::getInstance()->getWinSize().width / 2, 0);
  m_background->setVisible(false);
  addChild(m_background, kBackgroundZOrder);
  return true;
}

void ReplaceTempScene::onEnter() {
  Layer::onEnter();
  setTouchEnabled(false);
  // Holds for the monster picture; showGuide replaces it with the longer kGuideWait.
  m_wait = kShortWait;
  if (showsMonster(currentSceneId())) {
    showMonster();
  } else {
    showGuide();
  }
}

void ReplaceTempScene::showMonster() {
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  // Without monster data the background stays hidden, and the scene still moves on after the short
  // wait.
  if (monsters.empty()) return;
  auto row = monsters.begin();
  // The remainder lies between 0 and size - 1, so the iterator stops before end().
  std::advance(row, lrand48() % static_cast<long>(monsters.size()));
  const monData& monster = row->second;
  auto* skeleton = engine::SkeletonAnimation::createWithFile(monster.skeleton + ".json",
                                                             monster.skeleton + ".atlas", 0.3f);
  // A monster whose skeleton does not load is left out rather than shown as a stand-in.
  if (!skeleton->isPlaceholder()) {
    m_background->addChild(skeleton);
    // Posed once in its first idle frame, then held still.
    skeleton->setAnimation(0, "idle1", false);
    skeleton->clearTrack(0);
    skeleton->setPosition(153, 100);
  }

  engine::Label* name = engine::Label::createWithTTF(
      monster.getName(),
      currentLanguageFont(), 20);
  name->setPosition(405, 109);
  m_background->addChild(name);

  for (int i = 0; i < monster.rare; ++i) {
    engine::Sprite* star = engine::Sprite::create("rare_star.png");
    // Centres the row of stars on x 405, where the name stands: a rarity of 3 gives 385, 405 and
    // 425.
    star->setPosition(415.0f - 10.0f * monster.rare + 20.0f * i, 85);
    m_background->addChild(star);
  }
  addTip(TextManager::sharedDirector()->getText(
      TextKind_Text, kMonsterTipFirst + static_cast<int>(lrand48() % kMonsterTipCount)));
  m_background->setVisible(true);
}

void ReplaceTempScene::showGuide() {
  const int tipId = kGuideTipFirst + static_cast<int>(lrand48() % kGuideTipCount);
  const std::string tip = TextManager::sharedDirector()->getText(TextKind_Text, tipId);
  addTip(tip == "null" ? "" : tip.c_str());
  // One id picks both the tip and the picture, so they match: 98004 leads to game_guide_98004.png,
  // which is then mapped to a file for the language.
  const std::string picture = "game_guide_" + std::to_string(tipId) + ".png";
  engine::Sprite* guide =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage(picture.c_str()));
  guide->setAnchorPoint({0, 0});
  guide->setPosition(0, 58);
  m_background->addChild(guide);
  m_background->setVisible(true);
  m_wait = kGuideWait;
}

engine::Label* ReplaceTempScene::addTip(const char* text) {
  engine::Label* tip =
      engine::Label::createWithTTF(text, currentLanguageFont(), 15, engine::Size(472, 37),
                                   engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  tip->setAnchorPoint({0, 0.5f});
  tip->setPosition(50, 29);
  m_background->addChild(tip);
  return tip;
}

void ReplaceTempScene::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  // Started here and not in onEnter, so the wait does not run during the incoming transition.
  scheduleOnce([this](float) { myReplaceScene(); }, m_wait, "myReplaceScene");
}

void ReplaceTempScene::myReplaceScene() {
  engine::Director* director = engine::Director::getInstance();
  // Purging comes before the build, so that what the target scene loads is not dropped again.
  director->purgeCachedData();
  int sceneId = currentSceneId();
  CommonScene* target = SceneRegistry::build(sceneId);
  // build changes sceneId to the title's when it falls back, so it is written back; the fade
  // length below uses the changed id too.
  GameData::sharedDirector()->currentSceneId = sceneId;
  director->replaceScene(
      engine::TransitionFade::create(SceneRegistry::fadeInSeconds(sceneId), target));
}
