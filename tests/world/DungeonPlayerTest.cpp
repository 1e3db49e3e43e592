// The walk's avatar: the animation of each kind by its facing and mirroring, the
// footstep loop that starts once however many steps follow and stops with any other
// animation, the event reward's skin, and the bag menu put on the map at its place.
#include "world/DungeonPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/base/RefPtr.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "support/FixtureTables.h"
#include "support/TestEnvironment.h"
#include "world/DungeonFinds.h"

namespace {

// Members are destroyed in reverse order, so the avatar is released while the test environment
// still exists. Keep env_ declared before avatar_.
class DungeonPlayerTest : public ::testing::Test {
 protected:
  // The tables and the sound effect setting are in place before the avatar is created. The setting
  // is switched on because the footstep tests count effects that really play.
  void SetUp() override {
    ASSERT_TRUE(test::FixtureTables::load());
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_SoundEFFECT), 1);
    avatar_ = DungeonPlayer::create();
    ASSERT_TRUE(avatar_);
  }
  // Counts the looping effects playing now. Footsteps are told apart by the loop flag alone, so
  // one-shot sounds do not count.
  static size_t loopingEffects() {
    size_t count = 0;
    for (const auto& [id, effect] : engine::AudioEngine::getInstance()->playingEffects()) {
      count += effect.loop ? 1 : 0;
    }
    return count;
  }
  // Counts looping starts in the engine's event record. Unlike loopingEffects, this number does
  // not fall when a loop stops, so it shows whether a second step started a second loop.
  static size_t footstepsStarted() {
    size_t count = 0;
    for (const auto& event :
         engine::AudioEngine::getInstance()->eventsOf(engine::AudioAction::PlayEffect)) {
      count += event.loop ? 1 : 0;
    }
    return count;
  }

  test::TestEnvironment env_;
  engine::RefPtr<DungeonPlayer> avatar_;
};

// In these cases facings 0 and 2 are mirrored with a scaleX of -1. The animation number follows
// another pairing: facings 1 and 2 take the odd numbers, 0 and 3 the even ones. Encounter, for
// example, is animation5 for facing 2 and animation6 for facing 3.
TEST_F(DungeonPlayerTest, EachKindPlaysItsFacingsAnimationMirroredForTheLeftRightPair) {
  const struct {
    int direction;
    int kind;
    const char* animation;
    float scaleX;
  } cases[] = {
      {0, DungeonPlayer::Animation_Idle, "animation2", -1},
      {1, DungeonPlayer::Animation_Idle, "animation1", 1},
      {2, DungeonPlayer::Animation_Encounter, "animation5", -1},
      {3, DungeonPlayer::Animation_Encounter, "animation6", 1},
      {3, DungeonPlayer::Animation_Treasure, "animation8", 1},
      {1, DungeonPlayer::Animation_Bag, "animation7", 1},
  };
  for (const auto& c : cases) {
    // The facing is set first because it decides both the animation name and the mirroring of the
    // start that follows.
    avatar_->setDirection(c.direction);
    avatar_->startAnimation(c.kind);
    EXPECT_EQ(avatar_->getSkeleton()->getCurrentAnimation(), c.animation) << c.kind;
    EXPECT_EQ(avatar_->getSkeleton()->getScaleX(), c.scaleX) << c.direction;
    EXPECT_EQ(avatar_->getAnimationKind(), c.kind);
  }
  // Mirroring is done on the skeleton, so the avatar's own scale is still 0.5 after all the cases.
  EXPECT_EQ(avatar_->getScale(), 0.5f);
}

// A repeated walk must neither stack a second loop nor restart the first. Once another animation
// has ended the loop, the next walk starts a new one, which brings the count of starts to 2.
TEST_F(DungeonPlayerTest, WalkingTwicePlaysTheFootstepsOnceAndStoppingEndsThem) {
  avatar_->setDirection(2);
  avatar_->startAnimation(DungeonPlayer::Animation_Walk);
  avatar_->startAnimation(DungeonPlayer::Animation_Walk);
  EXPECT_EQ(avatar_->getSkeleton()->getCurrentAnimation(), "animation3");
  EXPECT_EQ(footstepsStarted(), 1u);
  EXPECT_EQ(loopingEffects(), 1u);
  avatar_->startAnimation(DungeonPlayer::Animation_Encounter);
  EXPECT_EQ(loopingEffects(), 0u);
  avatar_->startAnimation(DungeonPlayer::Animation_Walk);
  EXPECT_EQ(footstepsStarted(), 2u);
}

TEST_F(DungeonPlayerTest, AnEventRewardGivesItsSkinAndWithoutOneNothingPlays) {
  GameData* data = GameData::sharedDirector();
  avatar_->setDirection(1);
  avatar_->startAnimation(DungeonPlayer::Animation_Idle);
  avatar_->startAnimation(DungeonPlayer::Animation_Event);
  // With no event among the finds the request is ignored as a whole, and the idle kind set before
  // it stays.
  EXPECT_EQ(avatar_->getAnimationKind(), DungeonPlayer::Animation_Idle) << "no event found";

  data->dungeonEvents[4].reward_type = DungeonFinds::Reward_Monster;
  data->dungeonEvents[4].reward_item = 103;
  // The event is followed by a bag, so the skin must come from the event even when it is not the
  // latest find.
  data->foundList = {{DungeonFinds::Kind_Event, 4}, {DungeonFinds::Kind_Bag, 1}};
  avatar_->startAnimation(DungeonPlayer::Animation_Event);
  EXPECT_EQ(avatar_->getAnimationKind(), DungeonPlayer::Animation_Event);
  EXPECT_EQ(avatar_->getSkeleton()->getCurrentAnimation(), "animation7");
  EXPECT_EQ(avatar_->getSkeleton()->getSkin(), "mon_rare_4");
  // A part reward names its skin; the mirrored facings take its "_re" drawing.
  data->dungeonEvents[4].reward_type = DungeonFinds::Reward_Part;
  // The event row is changed in place and the found list is left alone, so the new skin shows that
  // the row is read again at each start.
  data->dungeonEvents[4].reward_item = 1;
  // The expected skin is taken from the loaded table, not written out here; at() throws if the
  // table has no part 1.
  const std::string part = DataSheet::getInstance()->m_partDataMap.at(1).part;
  avatar_->startAnimation(DungeonPlayer::Animation_Event);
  EXPECT_EQ(avatar_->getSkeleton()->getSkin(), part);
  // Facing 2 is a mirrored one. The skin changes to the "_re" drawing while the animation stays
  // animation7.
  avatar_->setDirection(2);
  avatar_->startAnimation(DungeonPlayer::Animation_Event);
  EXPECT_EQ(avatar_->getSkeleton()->getSkin(), part + "_re");
  EXPECT_EQ(avatar_->getSkeleton()->getCurrentAnimation(), "animation7");
}

// The menu goes two levels up, to the parent of the avatar's layer, and takes that layer's
// position (120, 80). The avatar must therefore hang in a layer that itself has a parent before
// addBagMenu is called.
TEST_F(DungeonPlayerTest, TheBagMenuGoesOnTheMapAtTheAvatarsPlace) {
  engine::RefPtr<engine::Node> map = engine::Node::create();
  engine::Layer* place = engine::Layer::create();
  place->setPosition(120, 80);
  map->addChild(place);
  place->addChild(avatar_.get());
  avatar_->addBagMenu();
  engine::Menu* menu = avatar_->getBagMenu();
  ASSERT_EQ(menu->getParent(), map.get());
  EXPECT_EQ(menu->getPosition(), engine::Vec2(120, 80));
  EXPECT_EQ(menu->getLocalZOrder(), DungeonPlayer::kBagMenuDepth);
  // Button positions are relative to the menu, so (0, -25) does not include the layer's place on
  // the map.
  EXPECT_EQ(menu->getChildByTag(DungeonPlayer::BagButton_Close)->getPosition(),
            engine::Vec2(0, -25));
  EXPECT_EQ(menu->getChildByTag(DungeonPlayer::BagButton_AddFriend)->getScale(), 0.5f);
}

}  // namespace
