// Event scripts played on a screen as the player sees them: the fixture event table's
// scripts revealed line by line on simulated time, taps that complete a line, go on
// below or turn the page, the skip button, quest scripts with their banner, and the
// window character that never repeats itself.
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "support/FixtureTables.h"
#include "world/EnterEventLayer.h"
#include "world/EventLayer.h"
#include "world/EventLayerDelegate.h"
#include "world/EventPortrait.h"

namespace frameworktest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEventZ = 20;

// Records each end with what the screen looked like at that moment.
class EndRecorder : public EventLayerDelegate {
 public:
  // Looks at the layer's parent inside the callback, because by the time a test body checks, the
  // layer has left in either case. A stored false therefore shows that the layer detached first
  // and told its delegate second.
  void notifyEventEnd(int eventId) override {
    ended.push_back(eventId);
    attachedAtEnd.push_back(EventLayer::sharedDirector()->getParent() != nullptr);
  }
  std::vector<int> ended;
  // Runs parallel to ended: entry i describes the moment at which ended[i] was reported.
  std::vector<bool> attachedAtEnd;
};

class EventScriptTest : public RunningSceneTest {
 protected:
  void SetUp() override {
    RunningSceneTest::SetUp();
    Json::Value events = test::FixtureTables::rows("DT_EVENT");
    Json::Value quests = test::FixtureTables::rows("DT_QUEST");
    Json::Value texts = test::FixtureTables::rows("DT_TEXT");
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadEvent(&events));
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadQuest(&quests));
    ASSERT_TRUE(TextManager::sharedDirector()->DataLoadText(&texts));
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_SoundEFFECT), 1);
    // Cleared last in the setup, so effectsPlayed counts what the test itself sets off.
    engine::AudioEngine::getInstance()->clearHistory();
    layer_ = EventLayer::sharedDirector();
  }
  // The layer outlives the test: a script still playing ends while its delegate lives.
  void TearDown() override {
    layer_->setEventID(0);
    RunningSceneTest::TearDown();
  }
  // The layer is attached whatever setEventID returned, so a refused event can still be tapped.
  // The result is checked with EXPECT so that a mismatch does not skip the attachment.
  void play(int eventId, bool expected = true) {
    EXPECT_EQ(layer_->setEventID(eventId), expected);
    layer_->addTo(scene_, &recorder_, kEventZ);
  }
  // A tap in the middle of the screen, away from the skip button.
  static void tapScript() { tap(480.0f, 400.0f); }
  // One entry for each strip on show, in order, with 100 for a filled line. Comparing the whole
  // vector checks the number of visible lines and their progress at once.
  std::vector<float> shownPercentages() const {
    std::vector<float> percentages;
    for (const auto& strip : layer_->getShownStrips())
      percentages.push_back(strip->getPercentage());
    return percentages;
  }
  // The argument is an index into soundFileNameList and must lie inside it. The count runs from
  // SetUp on and is not reset between steps, so a later check of the same sound sees the earlier
  // plays too.
  static int effectsPlayed(int sound) {
    int count = 0;
    for (const auto& event : engine::AudioEngine::getInstance()->history()) {
      if (event.action == engine::AudioAction::PlayEffect &&
          event.file == SoundManager::soundFileNameList[sound])
        ++count;
    }
    return count;
  }

  EventLayer* layer_ = nullptr;
  EndRecorder recorder_;
};

TEST_F(EventScriptTest, AScriptRevealsLineByLineWaitsAtStopsAndTellsTheScreenAfterLeavingIt) {
  play(1);
  EXPECT_TRUE(layer_->isEventPlaying());
  EXPECT_FALSE(scene_->isTouchEnabled()) << "the screen under the script is untouchable";
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);

  // Row 1: one paragraph of five lines, a page stop after the third.
  ASSERT_EQ(layer_->getCurrentRow()->text_sequence, 1);
  EXPECT_EQ(layer_->getStrips().size(), 5u);
  // Stops are counts of revealed lines, not strip indexes: 3 holds the reveal once strips 0 to 2
  // are full, 5 once the row is finished.
  EXPECT_EQ(layer_->getStops(), (std::set<int>{3, 5}));
  engine::runFor(0.25, kFrame);
  EXPECT_EQ(layer_->getShownStrips().size(), 1u) << "a line fills in half a second";
  // Together 2.25 s have passed, enough for four lines at half a second each, so three filled
  // strips show that the stop held and not that time ran out.
  engine::runFor(2.0, kFrame);
  EXPECT_EQ(shownPercentages(), (std::vector<float>{100, 100, 100})) << "waits at the page's end";
  // Kept as the reference height for the next page and for the second paragraph of row 2.
  const float topLine = layer_->getShownStrips()[0]->getPositionY();

  tapScript();
  ASSERT_EQ(layer_->getPage(), 1);
  ASSERT_EQ(layer_->getShownStrips().size(), 1u);
  // Index 3 is the fourth line. The shown list starts afresh on a new page, while getStrips keeps
  // the whole row.
  EXPECT_EQ(layer_->getShownStrips()[0].get(), layer_->getStrips()[3].get());
  EXPECT_FLOAT_EQ(layer_->getStrips()[3]->getPositionY(), topLine)
      << "a new page starts on the top line";
  // Lines four and five need 1.0 s. No stop lies between them, so the last one must follow without
  // a tap.
  engine::runFor(1.2, kFrame);
  EXPECT_EQ(shownPercentages(), (std::vector<float>{100, 100}))
      << "the last line followed by itself";

  // Row 2: two one-line paragraphs; the reveal waits after the first.
  tapScript();
  ASSERT_EQ(layer_->getCurrentRow()->text_sequence, 2);
  EXPECT_EQ(layer_->getStops(), (std::set<int>{1, 2}));
  // A full second would fill both lines, so a single strip at 100 shows the stop after the first
  // paragraph at work.
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(shownPercentages(), (std::vector<float>{100}));
  tapScript();
  ASSERT_EQ(layer_->getShownStrips().size(), 2u) << "goes on below on the same page";
  EXPECT_LT(layer_->getShownStrips()[1]->getPositionY(), topLine);
  // The line must still be filling here, otherwise the next tap would move on to row 3 instead of
  // completing it.
  EXPECT_LT(shownPercentages()[1], 100.0f);
  tapScript();
  EXPECT_EQ(shownPercentages(), (std::vector<float>{100, 100}))
      << "a tap while filling completes the line";
  // The tap that completes a line must not also advance the script.
  EXPECT_EQ(layer_->getCurrentRow()->text_sequence, 2);

  // Row 3: another speaker in the middle of the window.
  tapScript();
  ASSERT_EQ(layer_->getCurrentRow()->text_sequence, 3);
  const engine::Sprite* portrait = layer_->getSpeaker().portrait;
  EXPECT_EQ(portrait->getTextureName(), "npc_hero.png");
  EXPECT_FLOAT_EQ(portrait->getPositionX(), 480.0f);
  EXPECT_EQ(layer_->getSpeaker().namePlate->getTextureName(), "npc_hethumbnail.png");
  // No time has been simulated since row 3 appeared, so its line is still unfilled: this tap
  // completes it and the next one ends the script.
  tapScript();
  EXPECT_TRUE(recorder_.ended.empty()) << "the first tap completes the line";
  tapScript();
  EXPECT_EQ(recorder_.ended, (std::vector<int>{1}));
  EXPECT_EQ(recorder_.attachedAtEnd, (std::vector<bool>{false})) << "told after the layer left";
  EXPECT_FALSE(layer_->isEventPlaying());
  EXPECT_TRUE(scene_->isTouchEnabled());
  // Back from 1 to 0: the script's lock on the top bar is released exactly once.
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
}

TEST_F(EventScriptTest, PortraitsStandLeftCentredOrMirroredOnTheRight) {
  const struct {
    int location;
    float x;
    float anchorX;
    // On the right the anchor stays at 0 and the scale is -1, so the picture extends leftwards
    // from x = 940. That leaves the same margin of 20 as on the left, taking the width as twice
    // the centre, 960.
    float scaleX;
  } cases[] = {{0, 20.0f, 0.0f, 1.0f}, {1, 480.0f, 0.5f, 1.0f}, {2, 940.0f, 0.0f, -1.0f}};
  for (const auto& c : cases) {
    EventDetailData row;
    row.text_npc = "npc_guide";
    row.npc_location = c.location;
    EventPortrait speaker = EventPortrait::draw(scene_, row, 100.0f);
    EXPECT_FLOAT_EQ(speaker.portrait->getPositionX(), c.x) << c.location;
    EXPECT_FLOAT_EQ(speaker.portrait->getAnchorPoint().x, c.anchorX) << c.location;
    EXPECT_FLOAT_EQ(speaker.portrait->getScaleX(), c.scaleX) << c.location;
    // The plate sits one point below the 100 handed to draw.
    EXPECT_FLOAT_EQ(speaker.namePlate->getPositionY(), 99.0f) << "on the box's top edge";
    speaker.remove();
  }
}

TEST_F(EventScriptTest, TheSkipButtonEndsTheScriptAtOnce) {
  play(2);
  engine::runFor(0.1, kFrame);
  // The tap point comes from the button's own box, so the test keeps hitting it if the button is
  // moved.
  const engine::Rect skip = layer_->getSkipButton()->getBoundingBox();
  // After 0.1 s the first line is still filling. A tap elsewhere would merely complete it; on the
  // button it ends the whole script.
  tap(skip.getMidX(), skip.getMidY());
  EXPECT_EQ(recorder_.ended, (std::vector<int>{2}));
  EXPECT_EQ(effectsPlayed(20), 1);
  EXPECT_EQ(layer_->getParent(), nullptr);
  EXPECT_TRUE(layer_->getShownStrips().empty()) << "nothing of it shows at the next attachment";
}

TEST_F(EventScriptTest, AnEventWithoutRowsEndsOnTheFirstTap) {
  play(999, false);
  EXPECT_FALSE(layer_->isEventPlaying());
  tapScript();
  // The refused id 999 is not kept, so the end is reported for event 0. The delegate still has to
  // be told, or the screen below would wait for an end that does not come.
  EXPECT_EQ(recorder_.ended, (std::vector<int>{0}));
  EXPECT_EQ(layer_->getParent(), nullptr);
  EXPECT_TRUE(scene_->isTouchEnabled());
}

TEST_F(EventScriptTest, AQuestStartShowsItsBannerWhichSlidesInRestsAndLeaves) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  ASSERT_TRUE(layer_->setQuestIDStart(1, true));
  EXPECT_EQ(layer_->getCurrentRow()->event_id, 1) << "quest 1 starts with event 1";
  // No frame has run and the layer is not attached yet, so the sound comes from setQuestIDStart
  // itself.
  EXPECT_EQ(effectsPlayed(18), 1);
  auto* banner = dynamic_cast<engine::SkeletonAnimation*>(layer_->getQuestBanner());
  ASSERT_NE(banner, nullptr);
  // Read before the layer goes on stage: the banner waits 42 above the top edge and has not begun
  // to slide.
  EXPECT_FLOAT_EQ(banner->getPositionY(), win.height + 42.0f);
  layer_->addTo(scene_, &recorder_, kEventZ);
  engine::runFor(0.4, kFrame);
  EXPECT_FLOAT_EQ(banner->getPositionY(), win.height);
  EXPECT_EQ(banner->getCurrentAnimation(), "normal");
  engine::runFor(2.5, kFrame);
  // Asked through the layer, because the local pointer may dangle once the banner has left.
  EXPECT_EQ(layer_->getQuestBanner(), nullptr);

  // Without the flag: the script alone.
  ASSERT_TRUE(layer_->setQuestIDStart(2, false));
  EXPECT_EQ(layer_->getQuestBanner(), nullptr);
  // Still 1 from the first start, so starting without the flag plays no banner sound.
  EXPECT_EQ(effectsPlayed(18), 1);
  ASSERT_TRUE(layer_->setQuestIDFinish(1));
  EXPECT_EQ(layer_->getCurrentRow()->event_id, 2);
  EXPECT_EQ(effectsPlayed(19), 1);
}

// Quest 2 has a start script, as the banner test shows, but no finish script, and 77 fails both
// ways. The starts ask for a banner, so a null banner also shows that none is made before the
// script is found.
TEST_F(EventScriptTest, AQuestWithoutItsScriptPlaysNothing) {
  const struct {
    int quest;
    bool start;
  } cases[] = {{3, true}, {2, false}, {77, true}, {77, false}};
  for (const auto& c : cases) {
    const bool played =
        c.start ? layer_->setQuestIDStart(c.quest, true) : layer_->setQuestIDFinish(c.quest);
    EXPECT_FALSE(played) << c.quest;
    EXPECT_FALSE(layer_->isEventPlaying()) << c.quest;
    EXPECT_EQ(layer_->getQuestBanner(), nullptr) << c.quest;
  }
  EXPECT_EQ(effectsPlayed(18) + effectsPlayed(19), 0);
}

TEST_F(EventScriptTest, TheWindowCharacterNeverShowsTheSameScriptTwiceInARow) {
  EnterEventLayer* character = EnterEventLayer::create();
  scene_->addChild(character);
  EXPECT_FALSE(character->isVisible());
  EXPECT_FALSE(character->drawEvent()) << "nothing registered";
  EXPECT_TRUE(character->regEventID(1));
  EXPECT_TRUE(character->regEventID(2));
  // A refused id must not enter the pool, or the draws below could pick an event with nothing to
  // show.
  EXPECT_FALSE(character->regEventID(999));
  // 0 is not a registered id, so the first draw passes whatever it picks.
  int last = 0;
  // With two entries the draws must alternate. If each were an even random pick, the eleven
  // comparisons after the first would all pass by luck once in 2048 runs.
  for (int n = 0; n < 12; ++n) {
    ASSERT_TRUE(character->drawEvent());
    EXPECT_NE(character->getShownEventId(), last);
    last = character->getShownEventId();
  }
  EXPECT_TRUE(character->isVisible());
  EXPECT_FALSE(character->getSpeaker().namePlate->isVisible()) << "the portrait alone";

  // A second entry of the event drawn last can still be drawn.
  EnterEventLayer* twice = EnterEventLayer::create();
  scene_->addChild(twice);
  // Registering the same id twice makes two entries. The rule bars the entry drawn last, not its
  // id, so a second draw succeeds and shows event 1 again.
  twice->regEventID(1);
  twice->regEventID(1);
  ASSERT_TRUE(twice->drawEvent());
  ASSERT_TRUE(twice->drawEvent());
  EXPECT_EQ(twice->getShownEventId(), 1);
}

}  // namespace
}  // namespace frameworktest
