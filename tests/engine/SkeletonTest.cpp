/*
 * Checks skeleton loading, lookup and playback against fixture files whose lengths, bone places
 * and skins are written into the tests as expected values. A SkeletonAnimation is created from a
 * JSON and atlas pair, answers questions about its data, and then plays through its AnimationState
 * while the tests run frames of a scene. Listeners append to a list as frames pass, so the order
 * of events is compared as well as their number. The two parsers are also tested alone, on text
 * held in memory.
 */
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/director/FrameLoop.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/LogCapture.h"

namespace enginetest {
namespace {

using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::Vec2;

const std::string kDir = std::string(TROVASK_FIXTURES_DIR) + "/skeletons/";

SkeletonAnimation* fighter(float scale = 1.0f) {
  return SkeletonAnimation::createWithFile(kDir + "fighter.json", kDir + "fighter.atlas", scale);
}

using SkeletonTest = EngineTest;

TEST_F(SkeletonTest, ReadsLengthsBonesSkinsSlotsAndBounds) {
  SkeletonAnimation* skeleton = fighter(0.5f);
  ASSERT_FALSE(skeleton->isPlaceholder());

  const struct {
    const char* animation;
    float seconds;
  } lengths[] = {
      {"idle1", 1.0f}, {"idle2", 1.2f}, {"attack1a", 0.3f}, {"attack1d", 0.4f},
      {"die", 1.0f},   {"still", 0.0f}, {"no such", 0.0f},
  };
  // An unknown name gives 0, the same answer as the zero-length "still", so a duration of 0 does
  // not tell whether an animation exists.
  for (const auto& c : lengths) {
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration(c.animation), c.seconds) << c.animation;
  }

  // Setup positions through the parent chain (body is turned 90 degrees), at scale 0.5.
  const struct {
    const char* bone;
    bool found;
    Vec2 at;
  } bones[] = {
      {"root", true, {0, 0}},       {"body", true, {0, 20}},   {"hpspot", true, {0, 50}},
      {"skilleff", true, {10, 35}}, {"hiteff", true, {5, 25}}, {"tail", false, {0, 0}},
  };
  for (const auto& c : bones) {
    // Starts away from every expected place, so a findBone that left its output alone would fail.
    // For the unknown "tail" it must return false and still write (0, 0).
    Vec2 at(99, 99);
    EXPECT_EQ(skeleton->findBone(c.bone, at), c.found) << c.bone;
    EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.bone;
    EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.bone;
  }

  EXPECT_EQ(skeleton->getData().getSkinNames(),
            (std::vector<std::string>{"default", "red", "blue"}));
  EXPECT_EQ(skeleton->getSkin(), "default");
  EXPECT_TRUE(skeleton->setSkin("red"));
  // A refused name must leave the chosen skin as it was, which the next check confirms with "red".
  EXPECT_FALSE(skeleton->setSkin("green"));
  EXPECT_EQ(skeleton->getSkin(), "red");
  ASSERT_EQ(skeleton->getData().getSlots().size(), 2u);
  EXPECT_EQ(skeleton->getData().getSlots()[0].bone, "body");
  EXPECT_EQ(skeleton->getData().getSlots()[1].attachment, "");
  EXPECT_EQ(skeleton->getSkeletonBounds(), engine::Rect(-22.5f, 0, 45, 60));

  // Mirrored and moved, the box in the parent's space.
  skeleton->setPosition(100, 10);
  // The box runs from x -22.5 to 22.5, so mirroring swaps its edges and moving by 100 puts it at
  // 77.5 to 122.5, while y 0 moves to 10. The expected width is positive, so the edges must be
  // back in order after the negative scale.
  skeleton->setScaleX(-1);
  EXPECT_EQ(skeleton->getSkeletonBoundingBox(), engine::Rect(77.5f, 10, 45, 60));

  const engine::SkeletonAtlas& atlas = skeleton->getData().getAtlas();
  EXPECT_EQ(atlas.getPages(), (std::vector<std::string>{"fighter.png"}));
  ASSERT_NE(atlas.findRegion("shade"), nullptr);
  EXPECT_TRUE(atlas.findRegion("shade")->rotated);
  EXPECT_EQ(atlas.findRegion("body")->bounds, engine::Rect(2, 2, 90, 120));
}

TEST_F(SkeletonTest, ObjectSkinsAndBoundsOfTheNewerAtlasFormat) {
  SkeletonAnimation* effect =
      SkeletonAnimation::createWithFile(kDir + "effect.json", kDir + "effect.atlas", 0.4f);
  ASSERT_FALSE(effect->isPlaceholder());
  EXPECT_TRUE(effect->setSkin("gacha3"));
  EXPECT_FLOAT_EQ(effect->getAnimationDuration("animation1"), 0.6f);
  EXPECT_FLOAT_EQ(effect->getAnimationDuration("animation2"), 0.4f);
  EXPECT_EQ(effect->getData().getAtlas().findRegion("glow")->bounds, engine::Rect(0, 0, 40, 40));
}

TEST_F(SkeletonTest, MissingOrBrokenFilesGiveThePlaceholder) {
  test::LogCapture log;
  const struct {
    const char* what;
    std::string json;
    std::string atlas;
  } cases[] = {
      {"no files", kDir + "none.json", kDir + "none.atlas"},
      {"no atlas", kDir + "fighter.json", kDir + "none.atlas"},
      {"atlas as skeleton", kDir + "fighter.atlas", kDir + "fighter.atlas"},
      {"skeleton as atlas", kDir + "effect.json", kDir + "effect.json"},
  };
  // Each pair fails in another way, yet creation must hand back a working object: a placeholder
  // that accepts these animation and skin names and reports one fixed duration, so a caller that
  // waits for an animation still gets a length. A bone lookup is answered with false and a zeroed
  // position.
  for (const auto& c : cases) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(c.json, c.atlas, 0.5f);
    ASSERT_NE(skeleton, nullptr) << c.what;
    EXPECT_TRUE(skeleton->isPlaceholder()) << c.what;
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("attack2b"), SkeletonData::kPlaceholderDuration)
        << c.what;
    EXPECT_TRUE(skeleton->setAnimation(0, "anything", false)) << c.what;
    EXPECT_TRUE(skeleton->setSkin("gacha5")) << c.what;
    Vec2 at(1, 1);
    EXPECT_FALSE(skeleton->findBone("hpspot", at)) << c.what;
    EXPECT_EQ(at, Vec2(0, 0)) << c.what;
  }
  // One line per skeleton name, however often it is asked for.
  SkeletonAnimation::createWithFile(kDir + "none.json", kDir + "none.atlas");
  int missing = 0;
  // A matching line adds 1, any other 0. The name was asked for in the first case and again just
  // above, so 2 would mean that the repeat was logged too.
  for (const std::string& line : log.lines())
    missing += line.find("none.json") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

// For each text parse must return null and fill the error. The cases go from broken syntax to
// valid JSON of the wrong shape, and a bone is refused when its parent has not been listed before
// it.
TEST(SkeletonDataTest, RefusesMalformedText) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"bones\": ["},
      {"an array", "[1, 2]"},
      {"a bone without a name", R"({"bones": [{"x": 1}]})"},
      {"a text coordinate", R"({"bones": [{"name": "root", "x": "left"}]})"},
      {"a child before its parent", R"({"bones": [{"name": "arm", "parent": "body"}]})"},
      {"animations as an array", R"({"animations": []})"},
      {"an animation as a number", R"({"animations": {"idle1": 3}})"},
      {"nesting beyond the limit", std::string(200, '[') + std::string(200, ']')},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::parse(c.text, 1.0f, error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// The atlas parser reports through a bool and fills an object passed in. A page name has to come
// before any property, and a pair of numbers must be complete and numeric.
TEST(SkeletonAtlasTest, RefusesTextThatIsNoAtlas) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a property before a page", "size: 1, 2\npage.png\n"},
      {"a malformed place", "page.png\nregion\n  xy: 2, left\n"},
      {"a short size", "page.png\nregion\n  size: 2\n"},
  };
  for (const auto& c : cases) {
    engine::SkeletonAtlas atlas;
    std::string error;
    EXPECT_FALSE(engine::SkeletonAtlas::parse(c.text, atlas, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(SkeletonTest, PlaysOnTracksWithLoopsMixesAndItsOwnTimeScale) {
  engine::Scene* scene = runScene();
  SkeletonAnimation* skeleton = fighter();
  scene->addChild(skeleton);
  std::vector<std::string> heard;
  engine::AnimationState& state = skeleton->getState();
  state.setCompleteListener([&](int track, const std::string& name) {
    heard.push_back("complete " + std::to_string(track) + " " + name);
  });
  state.setEndListener([&](int, const std::string& name) { heard.push_back("end " + name); });
  state.setEventListener([&](int, const std::string&, const std::string& event) {
    heard.push_back("event " + event);
  });
  skeleton->setMix("idle1", "attack1d", 0.2f);

  ASSERT_TRUE(skeleton->setAnimation(0, "idle1", true));
  // idle1 lasts 1 s, so 2.5 s of play ends two passes, at 1 s and 2 s, and stops inside the third.
  engine::runFor(2.5, 0.1f);
  EXPECT_EQ(skeleton->getCurrentAnimation(0), "idle1");
  EXPECT_TRUE(skeleton->isComplete(0)) << "a loop is complete after its first pass";
  EXPECT_EQ(heard, (std::vector<std::string>{"complete 0 idle1", "complete 0 idle1"}));

  // Cleared before the switch, so that the end of idle1 is the first entry of the new list.
  heard.clear();
  ASSERT_TRUE(skeleton->setAnimation(0, "attack1d", false));
  EXPECT_EQ(state.getMixingFrom(0), "idle1");
  EXPECT_FLOAT_EQ(state.getMixDuration(0), 0.2f);
  EXPECT_FALSE(skeleton->isComplete(0));
  // 0.3 s is past the 0.2 s cross-fade but short of attack1d's 0.4 s. The next 0.1 s finishes the
  // pass, and the further second must not add another completion.
  engine::runFor(0.3, 0.1f);
  EXPECT_EQ(state.getMixingFrom(0), "") << "the cross-fade is over";
  EXPECT_FALSE(skeleton->isComplete(0));
  engine::runFor(0.1, 0.1f);
  EXPECT_TRUE(skeleton->isComplete(0));
  engine::runFor(1.0, 0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"end idle1", "event swing", "event hit",
                                             "complete 0 attack1d"}))
      << "a single pass completes once";

  // Its own time scale on top of the scheduler's: 0.5 x 4 plays twice as fast.
  heard.clear();
  skeleton->setTimeScale(0.5f);
  engine::Director::getInstance()->getScheduler()->setTimeScale(4.0f);
  ASSERT_TRUE(skeleton->setAnimation(1, "die", false));
  EXPECT_EQ(skeleton->getCurrentAnimation(0), "attack1d") << "tracks are apart";
  // These 0.4 s move the track by 0.4 x 4 x 0.5 = 0.8 s of die's 1.0 s, and 0.1 s more brings it
  // to the end. Track 0 has finished its single pass already, so it adds nothing to the list.
  engine::runFor(0.4, 0.1f);
  EXPECT_FALSE(skeleton->isComplete(1));
  engine::runFor(0.1, 0.1f);
  EXPECT_TRUE(skeleton->isComplete(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"event drop", "complete 1 die"}));

  // An unknown name is refused without disturbing what the track holds.
  EXPECT_FALSE(skeleton->setAnimation(1, "no such", true));
  EXPECT_EQ(skeleton->getCurrentAnimation(1), "die");
  skeleton->clearTracks();
  EXPECT_EQ(skeleton->getCurrentAnimation(0), "");
  EXPECT_TRUE(skeleton->isComplete(0)) << "an empty track counts as complete";
}

// attack1a lasts 0.3 s, so a frame of 1 s would end three passes, at 0.3, 0.6 and 0.9 s. The
// listener swaps the animation from inside the first completion, so the update must notice the
// change and stop walking the old loop. The 0.7 s left over are not carried into idle2, whose
// track time stays 0.
TEST_F(SkeletonTest, AListenerMayReplaceTheAnimationThatCompleted) {
  engine::Scene* scene = runScene();
  SkeletonAnimation* skeleton = fighter();
  scene->addChild(skeleton);
  int completions = 0;
  skeleton->getState().setCompleteListener([&](int track, const std::string& name) {
    ++completions;
    if (name == "attack1a") skeleton->setAnimation(track, "idle2", false);
  });
  skeleton->setAnimation(0, "attack1a", true);
  // One long frame crosses several passes of the loop; the replacement stops them.
  engine::runFrames(1, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(skeleton->getCurrentAnimation(0), "idle2");
  EXPECT_FLOAT_EQ(skeleton->getState().getTrackTime(0), 0.0f);
}

}  // namespace
}  // namespace enginetest
