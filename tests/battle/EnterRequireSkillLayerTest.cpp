// The leader cut-in: a side's leader slides in, stays while the background effect
// plays and slides out, mirrored for side 1.
#include "SceneTest.h"
#include "battle/EnterRequireSkillLayer.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "framework/BlankScene.h"

namespace scenetest {
namespace {

class EnterRequireSkillLayerTest : public SceneTest {};

TEST_F(EnterRequireSkillLayerTest, ALeaderSlidesInHoldsForTheEffectAndSlidesOut) {
  // A background effect of 2.5 s: the leader holds in the middle for 1.5 s of it.
  assets_.write("battle_bgeff.json",
                R"({"skeleton": {"width": 40, "height": 40}, "bones": [{"name": "root"}],
                    "skins": {"default": {}},
                    "animations": {"animation": {"bones": {"root": {"scale": [{"time": 2.5, "x": 2}]}}}}})");
  packageFixture("battle_bgeff.atlas", "skeletons/effect.atlas");
  engine::RefPtr<BlankScene> host = BlankScene::scene();
  engine::Director::getInstance()->runWithScene(host.get());
  EnterRequireSkillLayer* cutIn = EnterRequireSkillLayer::create();
  host->addChild(cutIn);
  cutIn->setLeaderMonster(1, 101);
  cutIn->setLeaderMonster(0, 999999);  // not in the monster table: nothing for side 0
  EXPECT_EQ(cutIn->getMonster(0), nullptr);
  ASSERT_NE(cutIn->getMonster(1), nullptr);
  EXPECT_FALSE(cutIn->getMonster(1)->isVisible());
  EXPECT_EQ(cutIn->getState(), EnterRequireSkillLayer::kIdle);
  EXPECT_EQ(cutIn->getSide(), -1);

  cutIn->play(1);
  EXPECT_EQ(cutIn->getState(), EnterRequireSkillLayer::kPlaying);
  EXPECT_EQ(cutIn->getSide(), 1);
  EXPECT_FLOAT_EQ(cutIn->getScaleX(), -1.0f) << "side 1 plays mirrored";
  const float length = cutIn->getBackgroundEffect()->getAnimationDuration("animation");
  const float width = engine::Director::getInstance()->getWinSize().width;
  engine::SkeletonAnimation* leader = cutIn->getMonster(1);
  EXPECT_TRUE(leader->isVisible());
  EXPECT_FLOAT_EQ(leader->getPosition().x, -width * 0.5f);
  ASSERT_FLOAT_EQ(length, 2.5f);
  engine::runFor(EnterRequireSkillLayer::kSlideSeconds + 0.2f, kFrame);
  EXPECT_FLOAT_EQ(leader->getPosition().x, width * 0.5f) << "in the middle";
  EXPECT_TRUE(cutIn->getBackgroundEffect()->isVisible());
  ASSERT_TRUE(runUntil([cutIn] { return cutIn->getState() == EnterRequireSkillLayer::kFinished; },
                       length + 2.0));
  EXPECT_FLOAT_EQ(leader->getPosition().x, -width * 0.5f) << "back out";
  engine::runFrames(1, kFrame);
  EXPECT_FALSE(leader->isVisible());
  EXPECT_FALSE(cutIn->getBackgroundEffect()->isVisible()) << "shown for the effect's length only";

  cutIn->setState(EnterRequireSkillLayer::kIdle);
  EXPECT_EQ(cutIn->getSide(), -1);
  cutIn->play(0);  // no leader on that side: the effect alone, then finished
  EXPECT_FLOAT_EQ(cutIn->getScaleX(), 1.0f);
  ASSERT_TRUE(runUntil([cutIn] { return cutIn->getState() == EnterRequireSkillLayer::kFinished; },
                       length + 1.0));
}

}  // namespace
}  // namespace scenetest
