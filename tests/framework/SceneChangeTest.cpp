// Scene changes on simulated time: the fade into the loading scene, its picture and
// wait, the build of the target, the fade out, the ids, the music and what stops.
#include <string>

#include "FrameworkTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "core/SoundManager.h"
#include "framework/BlankScene.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "support/LogCapture.h"

namespace frameworktest {
namespace {

// All waits here are run in steps of this length, so time limits are checked with a margin of
// about one step on either side.
constexpr float kFrame = 0.1f;

class SceneChangeTest : public FrameworkTest {
 protected:
  static engine::Director* director() { return engine::Director::getInstance(); }
  static engine::TransitionFade* fade() {
    return dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
  }
  // The loading scene is first the incoming scene of a fade and then the running scene itself.
  // Both places are tried, and null means that it is in neither.
  static ReplaceTempScene* loading() {
    if (auto* scene = dynamic_cast<ReplaceTempScene*>(director()->getRunningScene())) return scene;
    return fade() ? dynamic_cast<ReplaceTempScene*>(fade()->getInScene()) : nullptr;
  }
  // Tests that add a single monster leave the loading picture no choice, which makes its star
  // count predictable.
  static void addMonster(int id, int rarity) {
    monData monster;
    monster.mon_id = id;
    monster.rare = rarity;
    monster.skeleton = "mon" + std::to_string(id);
    DataSheet::getInstance()->m_monDataMap[id] = monster;
  }
  // firstX is written only when a star is found, so the caller gives it a start value. It is the
  // position of the first star in child order.
  static int stars(const engine::Node* background, float* firstX) {
    int count = 0;
    for (engine::Node* child : background->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (!sprite || sprite->getTextureName() != "rare_star.png") continue;
      if (count++ == 0) *firstX = sprite->getPositionX();
    }
    return count;
  }
};

TEST_F(SceneChangeTest, AChangeWalksThroughTheLoadingSceneOnSimulatedTime) {
  TestScene* old = TestScene::create();
  run(old);
  GameData* data = GameData::sharedDirector();
  data->currentSceneId = SceneId_WorldMap;
  data->appearMonKind = 2;  // a boss encounter
  addMonster(11, 6);
  TestScene* target = nullptr;
  // The factory stores what it builds, so target stays null until the registry really calls it.
  // That is how the test can tell the wait from the build.
  SceneRegistry::registerScene(SceneId_Battle, [&target] {
    target = TestScene::create();
    return target;
  });
  int ticks = 0;
  // At 0.05 s this timer would fire in every 0.1 s frame if it survived. The count of 0 at the end
  // shows that it was stopped at once, not when the old scene was released.
  old->schedule([&ticks](float) { ++ticks; }, 0.05f, "tick");
  old->runAction(engine::ScaleTo::create(5.0f, 2.0f));
  engine::AudioEngine::getInstance()->playBackgroundMusic("field.mp3", true);
  const int purges = director()->getTextureCache()->getPurgeCount();

  // The ids, the music, the old scene's timers and its actions change within this call. The stage
  // itself changes on the next frame, so the old scene must already be quiet while it is still
  // shown.
  old->replaceScene(SceneId_Battle);
  EXPECT_EQ(data->previousSceneId, SceneId_WorldMap);
  EXPECT_EQ(data->currentSceneId, SceneId_Battle);
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_FALSE(old->isScheduled("tick"));
  EXPECT_EQ(old->getNumberOfRunningActions(), 0);

  engine::runFrames(1, kFrame);
  ASSERT_NE(fade(), nullptr);
  EXPECT_FLOAT_EQ(fade()->getDuration(), 0.4f);
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(CommonLayer::getRunningScene(), nullptr) << "the loading scene is no CommonScene";
  EXPECT_EQ(loading()->getBackground()->getTextureName(), "loading_backGound.png");
  float firstStar = 0;
  EXPECT_EQ(stars(loading()->getBackground(), &firstStar), 6);
  // Six stars start at 355 and a single star, in a later test, at 405. Five more stars move the
  // first one 50 to the left, or 10 for each.
  EXPECT_FLOAT_EQ(firstStar, 355);
  EXPECT_FLOAT_EQ(loading()->getWait(), 1.0f);

  engine::runFor(0.4, kFrame);  // the fade ends, the wait begins
  EXPECT_EQ(director()->getRunningScene(), loading());
  // The wait of 1.0 s starts when the fade has ended. After 0.9 s nothing may be built yet, and
  // after 1.1 s the target must exist.
  engine::runFor(0.9, kFrame);
  EXPECT_EQ(target, nullptr) << "still waiting";
  engine::runFor(0.2, kFrame);
  ASSERT_NE(target, nullptr);
  // The texture cache is purged exactly once on the way, between the old scene and the new one.
  EXPECT_EQ(director()->getTextureCache()->getPurgeCount(), purges + 1);
  ASSERT_NE(fade(), nullptr);
  EXPECT_FLOAT_EQ(fade()->getDuration(), 0.4f);
  EXPECT_EQ(CommonLayer::getRunningScene(), target) << "readable as the incoming scene";
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying())
      << "music starts when the fade has ended";

  engine::runFor(0.5, kFrame);
  EXPECT_EQ(director()->getRunningScene(), target);
  EXPECT_EQ(engine::AudioEngine::getInstance()->currentMusic(), SoundManager::soundFileNameList[6])
      << "a boss encounter plays the battle music";
  EXPECT_EQ(ticks, 0) << "the old scene's timer never ran again";
}

TEST_F(SceneChangeTest, TheTutorialHubFadesInForThreeSecondsAfterAGuideTip) {
  TestScene* old = TestScene::create();
  run(old);
  old->replaceScene(SceneId_TutorialHub);
  engine::runFrames(1, kFrame);
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(loading()->getBackground()->getTextureName(), "loading_backGound_help.png");
  EXPECT_FLOAT_EQ(loading()->getWait(), 3.0f);
  // The three parts are the fade into the loading scene, its longer wait and one spare frame for
  // the build.
  engine::runFor(0.4 + 3.0 + kFrame, kFrame);
  ASSERT_NE(fade(), nullptr);
  EXPECT_FLOAT_EQ(fade()->getDuration(), 3.0f);
  EXPECT_NE(dynamic_cast<BlankScene*>(fade()->getInScene()), nullptr)
      << "an id whose subsystem has not registered builds an empty scene";
}

TEST_F(SceneChangeTest, AGuideTipWithoutTextStillShowsItsPicture) {
  // The loading scene reads the current id when it is created, so setting it here is enough to
  // choose a guide tip without going through replaceScene.
  GameData::sharedDirector()->currentSceneId = SceneId_Hub;
  ReplaceTempScene* scene = ReplaceTempScene::create();
  director()->runWithScene(scene);
  const engine::Node* background = scene->getBackground();
  bool guide = false;
  for (engine::Node* child : background->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      EXPECT_EQ(label->getString(), "") << "the unknown tip reads \"null\"";
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      // rfind with position 0 compares only the start of the name, so any ending of that picture's
      // name is accepted.
      guide = sprite->getTextureName().rfind("game_guide_98", 0) == 0;
    }
  }
  EXPECT_TRUE(guide);
  EXPECT_TRUE(background->isVisible());
  EXPECT_FALSE(scene->isTouchEnabled());
}

TEST_F(SceneChangeTest, AnEmptyMonsterTableLeavesTheLoadingPictureHiddenAndStillBuilds) {
  GameData::sharedDirector()->currentSceneId = SceneId_Dungeon;
  addMonster(1, 1);
  ReplaceTempScene* one = ReplaceTempScene::create();
  director()->runWithScene(one);
  float firstStar = 0;
  EXPECT_EQ(stars(one->getBackground(), &firstStar), 1);
  EXPECT_FLOAT_EQ(firstStar, 405);

  // The table is emptied before the second scene is created, as that is when the monster is
  // picked. With none to pick, the background stays hidden and without children, yet the wait and
  // the change must go on.
  DataSheet::getInstance()->m_monDataMap.clear();
  ReplaceTempScene* empty = ReplaceTempScene::create();
  director()->replaceScene(empty);
  engine::runFrames(1, kFrame);
  EXPECT_FALSE(empty->getBackground()->isVisible());
  EXPECT_TRUE(empty->getBackground()->getChildren().empty());
  engine::runFor(1.1, kFrame);
  EXPECT_NE(fade(), nullptr) << "the dungeon is built after 1.0 s";
}

TEST_F(SceneChangeTest, TheLoadingMonsterIsItsSkeletonHeldStill) {
  GameData::sharedDirector()->currentSceneId = SceneId_Battle;
  // Both rows give the monster its name and stars. Only the first names a skeleton that can be
  // loaded; the other must leave out the figure and nothing else.
  const struct {
    const char* skeleton;
    bool shown;
  } cases[] = {{TROVASK_FIXTURES_DIR "/skeletons/fighter", true}, {"no_such_monster", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skeleton);
    DataSheet::getInstance()->m_monDataMap.clear();
    addMonster(21, 2);
    DataSheet::getInstance()->m_monDataMap[21].skeleton = c.skeleton;
    ReplaceTempScene* scene = ReplaceTempScene::create();
    director()->runWithScene(scene);
    // A few frames pass first, so an animation that was started by mistake would have had time to
    // move the pose.
    engine::runFrames(3, kFrame);
    engine::SkeletonAnimation* monster = nullptr;
    for (engine::Node* child : scene->getBackground()->getChildren()) {
      if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child)) monster = skeleton;
    }
    float firstStar = 0;
    EXPECT_EQ(stars(scene->getBackground(), &firstStar), 2) << "name and stars either way";
    EXPECT_TRUE(scene->getBackground()->isVisible());
    ASSERT_EQ(monster != nullptr, c.shown);
    if (!monster) continue;
    EXPECT_EQ(monster->getPosition(), engine::Vec2(153, 100));
    EXPECT_EQ(monster->getCurrentAnimation(0), "") << "no animation runs";
    // A bone 100 units up gives 30 at scale 0.3. The small tolerance allows for float rounding,
    // not for movement.
    EXPECT_NEAR(monster->getBonePosition("hpspot").y, 30, 1e-4) << "at scale 0.3";
  }
}

TEST_F(SceneChangeTest, UnknownIdsAndFailedFactoriesBuildTheTitleScene) {
  TestScene* title = nullptr;
  SceneRegistry::registerScene(SceneId_Title, [&title] { return title = TestScene::create(); });
  SceneRegistry::registerScene(SceneId_Dungeon, [] { return nullptr; });
  struct Case {
    int sceneId;
    const char* logged;
  } cases[] = {{11, "unknown"}, {-1, "unknown"}, {SceneId_Dungeon, "could not be built"}};
  for (const Case& c : cases) {
    test::LogCapture logs;
    title = nullptr;
    // build() takes the id by reference and changes it to the scene it really built, so it gets a
    // copy and the row keeps its own value for the messages.
    int id = c.sceneId;
    // The macro takes title by reference, so it is compared after build() has run the factory. The
    // check for null that follows keeps two null pointers from passing as equal.
    EXPECT_EQ(SceneRegistry::build(id), title) << c.sceneId;
    EXPECT_NE(title, nullptr) << c.sceneId;
    EXPECT_EQ(id, SceneId_Title) << c.sceneId;
    EXPECT_TRUE(logs.mentions(c.logged)) << c.sceneId;
  }
}

TEST_F(SceneChangeTest, EachSceneStartsItsMusicWhenItsFadeInEnds) {
  GameData* data = GameData::sharedDirector();
  // With this value the dungeons and the ordinary battle play entry 3. A battle of kind 2 ignores
  // it and plays entry 6.
  data->mapSound = 2;
  struct Case {
    int sceneId;
    int appearKind;
    int sound;  // 0: none
  } cases[] = {{SceneId_Hub, 0, 8},
               {SceneId_TutorialHub, 0, 8},
               {SceneId_WorldMap, 0, 5},
               {SceneId_Dungeon, 0, 3},
               {SceneId_TutorialDungeon, 0, 3},
               {SceneId_Battle, 1, 3},
               {SceneId_TutorialBattle, 2, 6},
               {SceneId_Title, 0, 0},
               {SceneId_Simulation, 0, 0}};
  for (const Case& c : cases) {
    // Stopped for each row, so that music left from the row before cannot pass for this one's, and
    // the rows without music really start from silence.
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    data->currentSceneId = c.sceneId;
    data->appearMonKind = c.appearKind;
    // The scene is put on stage directly, with no fade to wait for, so one frame is enough for its
    // music to start.
    director()->replaceScene(TestScene::create());
    engine::runFrames(1, kFrame);
    if (c.sound == 0) {
      EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) << c.sceneId;
    } else {
      EXPECT_EQ(engine::AudioEngine::getInstance()->currentMusic(),
                SoundManager::soundFileNameList[c.sound])
          << c.sceneId;
    }
  }
}

TEST_F(SceneChangeTest, ReplaceScene2TakesTheIdFromTheNodesTag) {
  TestScene* scene = TestScene::create();
  run(scene);
  // A null node is ignored and the id stays 0. With a node, its tag is taken as the scene id,
  // which lets a button carry its own target.
  scene->replaceScene2(nullptr);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, 0);
  engine::Node* carrier = engine::Node::create();
  carrier->setTag(SceneId_WorldMap);
  scene->replaceScene2(carrier);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_WorldMap);
  // The comparison is a strict "less than" on the text: "abc" comes before "abd", but "b" does not
  // come before "a".
  EXPECT_TRUE(compare_values_wrap("abc", "abd"));
  EXPECT_FALSE(compare_values_wrap("b", "a"));
}

}  // namespace
}  // namespace frameworktest
