// The staging of an evolution on simulated time: where the materials come from and
// when they jump, the base monster's squashes, the sounds of the moment, the swap to
// the evolved form, the show's end, and the touch that skips it.
#include "MonsterViewTest.h"
#include "basecamp/Basecamp_Directing.h"
#include "core/SoundManager.h"
#include "engine/director/FrameLoop.h"
#include "engine/media/AudioEngine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"

namespace basecamptest {
namespace {

class StagingTest : public MonsterViewTest {
 protected:
  Basecamp_Directing* start(const std::vector<int>& ids) {
    MenuTopUi::sharedDirector()->setVisible(true);
    Basecamp_Directing* show = Basecamp_Directing::create(ids);
    EXPECT_NE(show, nullptr);
    if (!show) return nullptr;
    show_ = show;
    show->activity(0);
    elapsed_ = 0;
    return show;
  }

  // Runs on to `seconds` after the show started.
  void runTo(double seconds) {
    engine::runFor(seconds - elapsed_, kFrame);
    elapsed_ = seconds;
  }

  static int plays(int soundId) {
    int count = 0;
    for (const std::string& file : playedEffects())
      count += file == SoundManager::soundFileNameList[soundId];
    return count;
  }

  engine::RefPtr<Basecamp_Directing> show_;
  double elapsed_ = 0;
};

TEST_F(StagingTest, ThreeMaterialsJumpInTurnFromRightLeftAndRightThenTheFormsSwap) {
  // Base 101, evolved 102, materials 104, 107 and 110; 4242 has no row and is left out.
  Basecamp_Directing* show = start({101, 102, 104, 4242, 107, 110});
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->getMaterials().size(), 3u);
  EXPECT_EQ(scene_->getCurrentLayer(), show);
  EXPECT_FALSE(MenuTopUi::sharedDirector()->isVisible());
  const engine::Size design = show->getDesignSize();
  const engine::Vec2 stage = show->getStagePoint();
  EXPECT_EQ(stage, engine::Vec2(design.width / 2.0f, design.height - 290.0f));
  for (size_t i = 0; i < 3; ++i) {
    engine::SkeletonAnimation* material = show->getMaterials()[i].get();
    const float half = material->getSkeletonBounds().size.width / 2.0f;
    const float x = i % 2 == 1 ? -(half + 20.0f) : design.width + half + 20.0f;
    EXPECT_FLOAT_EQ(material->getPositionX(), x) << i;
    EXPECT_FLOAT_EQ(material->getPositionY(), design.height / 2.0f) << i;
    EXPECT_LT(material->getScaleX(), 0.0f) << "it faces left";
    EXPECT_TRUE(material->isVisible());
    EXPECT_EQ(material->getCurrentAnimation(0), "idle1");
  }
  EXPECT_TRUE(show->getBase()->isVisible());
  EXPECT_EQ(show->getBase()->getPosition(), stage);
  EXPECT_FALSE(show->getEvolved()->isVisible());

  // Each jump takes a second, 0.8 s after the one before; it eats 0.8 s in.
  runTo(0.75);
  EXPECT_EQ(plays(16), 0);
  runTo(1.05);
  EXPECT_EQ(show->getMaterials()[0]->getPosition(), stage);
  EXPECT_EQ(show->getMaterials()[0]->getOpacity(), 0) << "gone into the base";
  EXPECT_NE(show->getMaterials()[1]->getPosition(), stage);
  EXPECT_FLOAT_EQ(
      show->getMaterials()[2]->getPositionX(),
      design.width + show->getMaterials()[2]->getSkeletonBounds().size.width / 2.0f + 20.0f)
      << "the third starts at 1.6 s";
  EXPECT_EQ(plays(16), 1);
  // The base squashes for the first material from 0.9 s: 0.7 at 1.0 s, then on to 1.4.
  EXPECT_GT(show->getBase()->getScaleX(), 0.7f);
  EXPECT_LT(show->getBase()->getScaleX(), 1.4f);
  runTo(2.65);
  EXPECT_FLOAT_EQ(show->getBase()->getScaleX(), 1.0f) << "back between the squashes";
  EXPECT_EQ(show->getMaterials()[1]->getPosition(), stage);
  EXPECT_EQ(show->getMaterials()[2]->getPosition(), stage);
  EXPECT_EQ(plays(16), 3);

  // The moment comes at 3 + 1 s, the swap at 3 + 2.3 s, the end at 3 + 6 s.
  runTo(3.95);
  EXPECT_EQ(plays(29), 0);
  runTo(4.05);
  EXPECT_EQ(plays(29), 1);
  EXPECT_EQ(show->getEffect(2)->getCurrentAnimation(0), "animation1");
  EXPECT_EQ(show->getEffect(0)->getCurrentAnimation(0), "animation2");
  const float half = show->getEffect(0)->getAnimationDuration("animation2") / 2.0f;
  runTo(4.05 + half);
  EXPECT_EQ(plays(14), 1);
  runTo(4.05 + 2 * half);
  EXPECT_EQ(show->getEffect(1)->getCurrentAnimation(0), "animation3");
  runTo(5.25);
  EXPECT_TRUE(show->getBase()->isVisible());
  runTo(5.35);
  EXPECT_FALSE(show->getBase()->isVisible());
  EXPECT_TRUE(show->getEvolved()->isVisible());
  runTo(8.95);
  EXPECT_TRUE(show->isRunning());
  runTo(9.05);
  EXPECT_FALSE(show->isRunning());
  EXPECT_EQ(scene_->getCurrentLayer(), owner_);
  EXPECT_TRUE(MenuTopUi::sharedDirector()->isVisible());
}

TEST_F(StagingTest, WithoutMaterialsTheSwapComesAt2Point3AndTheEndAt6Seconds) {
  Basecamp_Directing* show = start({101, 102});
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->getMaterials().empty());
  runTo(2.25);
  EXPECT_FALSE(show->getEvolved()->isVisible());
  runTo(2.35);
  EXPECT_TRUE(show->getEvolved()->isVisible());
  runTo(5.95);
  EXPECT_TRUE(show->isRunning());
  runTo(6.05);
  EXPECT_FALSE(show->isRunning());
}

TEST_F(StagingTest, ATouchSkipsTheShow) {
  Basecamp_Directing* show = start({101, 102, 104});
  ASSERT_NE(show, nullptr);
  runTo(0.5);
  tapAt({100.0f, 100.0f});
  EXPECT_FALSE(show->isRunning());
  EXPECT_EQ(show->getMaterials().size(), 0u) << "the animations go with the show";
  EXPECT_FALSE(
      engine::AudioEngine::getInstance()->eventsOf(engine::AudioAction::StopAllEffects).empty());
  EXPECT_EQ(scene_->getCurrentLayer(), owner_);
  EXPECT_TRUE(MenuTopUi::sharedDirector()->isVisible());
  runTo(5.0);
  EXPECT_EQ(plays(16), 0) << "nothing of the show plays on";
}

}  // namespace
}  // namespace basecamptest
