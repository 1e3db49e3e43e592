// The attendance calendar after the daily-routine reply of the local game server: the
// days drawn, the stamps of the days attended, today's landing a second after opening,
// and a monster reward's picture fitted to its slot.
#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TableLookup.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"
#include "world/AttendRewardPopup.h"

namespace worldtest {
namespace {

// Each test installs a calendar in the server's reply, waits until the client has received it and
// then creates the popup, so the order logIn(), dailyRoutine(), open() must be kept.
class AttendRewardPopupTest : public test::PlayerWindowTest {
 protected:
  // The daily routine answers with `days` calendar days of gems, today being `today`.
  void dailyRoutine(int days, int today, int firstType = 2, int firstItem = 0) {
    // Starting from the sample reply keeps its other fields; today's number and the calendar rows
    // are replaced.
    Json::Value reply = server_.sampleReply("/dailyRoutine");
    reply["RESULT_DAILY_REWARD"]["daily_reward_day"] = today;
    reply["DT_DAILY_REWARD"] = Json::Value(Json::arrayValue);
    for (int day = 1; day <= days; ++day) {
      Json::Value row;
      row["daily_sum"] = day;
      // The caller's type and item go to day 1 alone. With dailyRoutine(2, 2, 4, 101), day 1 is
      // monster 101 and day 2 is gems worth 10.
      row["reward_type"] = day == 1 ? firstType : 2;
      row["reward_item"] = day == 1 ? firstItem : 0;
      row["reward_value"] = day * 5;
      reply["DT_DAILY_REWARD"].append(row);
    }
    server_.setReply("/dailyRoutine", reply);
    // Counted before sending, so that an answer to an earlier call on the same path is not
    // mistaken for this one.
    const size_t before = received("/dailyRoutine").size();
    NetworkManager::sharedDirector()->Send_Data(Request_DailyRoutine, 0,
                                                Json::Value(Json::objectValue));
    ASSERT_TRUE(waitForAnswer("/dailyRoutine", before));
  }

  AttendRewardPopup* open() {
    AttendRewardPopup* popup = AttendRewardPopup::create();
    popup->activity(10);
    // These 0.3 s stay short of the one-second landing, so a caller still finds today's stamp
    // hidden.
    runFor(0.3);
    return popup;
  }

  void closeIt(AttendRewardPopup* popup) {
    popup->close();
    runFor(0.3);
  }
};

TEST_F(AttendRewardPopupTest, TheDaysAttendedAreStampedAndTodaysLandsAfterASecond) {
  logIn();
  const struct {
    int days;
    int today;
    size_t drawn;
    int stamped;  // slots with a stamp
  } cases[] = {
      {30, 1, 24, 1},  // only 24 are drawn; day 1 lands
      {7, 6, 7, 6},    // the sixth day, with the turning twinkle
      {7, 0, 7, 7},    // 0: every drawn day at rest
      {3, 3, 3, 3},
  };
  for (const auto& c : cases) {
    dailyRoutine(c.days, c.today);
    ASSERT_EQ(GameData::sharedDirector()->dailyRewardDay, c.today);
    AttendRewardPopup* popup = open();
    // A fatal check, because the loop below uses this count to index the slots.
    ASSERT_EQ(popup->getSlots().size(), c.drawn) << c.days << " days";
    int stamped = 0;
    for (size_t i = 0; i < c.drawn; ++i) stamped += popup->getStamp(static_cast<int>(i)) != nullptr;
    EXPECT_EQ(stamped, c.stamped) << "today " << c.today;
    for (int i = 0; i < c.stamped; ++i) {
      engine::SkeletonAnimation* stamp = popup->getStamp(i);
      // Slot i holds day i + 1, so today 6 is slot 5. With today 0 no slot matches and all seven
      // must be at rest.
      if (i + 1 == c.today) {
        EXPECT_FALSE(stamp->isVisible()) << "today's waits to land";
      } else {
        EXPECT_TRUE(stamp->isVisible());
        EXPECT_EQ(stamp->getCurrentAnimation(), "daily_stop") << "day " << i + 1;
      }
    }
    // Together with the 0.3 s in open() this makes 1.1 s, just past the landing.
    runFor(0.8);
    // Day 0 has no slot of its own; its index would be -1.
    if (c.today > 0) {
      engine::SkeletonAnimation* today = popup->getStamp(c.today - 1);
      EXPECT_TRUE(today->isVisible()) << "landed a second after opening";
      EXPECT_EQ(today->getCurrentAnimation(), "daily");
    }
    closeIt(popup);
  }
}

TEST_F(AttendRewardPopupTest, AMonsterRewardIsFittedToItsSlot) {
  logIn();
  const monData* monster = findMonsterRow(101);
  ASSERT_NE(monster, nullptr);
  test::PackagedAssets assets;
  // Scaling by this factor makes the picture 40 by 50 points on any display: at a factor of 2 the
  // file is 80 by 100 pixels.
  const float pixelsPerPoint = engine::Director::getInstance()->getContentScaleFactor();
  assets.writePicture(monster->icon + ".png", static_cast<int>(40 * pixelsPerPoint),
                      static_cast<int>(50 * pixelsPerPoint));
  dailyRoutine(2, 2, 4, 101);
  AttendRewardPopup* popup = open();
  engine::Node* picture = nullptr;
  for (engine::Node* child : popup->getSlots()[0]->getChildren()) {
    // The picture has no accessor, so it is recognised by its place in the slot.
    if (child->getPosition() == engine::Vec2(0.0f, 4.0f)) picture = child;
  }
  ASSERT_NE(picture, nullptr);
  // The taller side decides: 50 points shrink to 35, a scale of 0.7, which leaves the width at 28.
  EXPECT_FLOAT_EQ(picture->getScale(), 35.0f / 50.0f);
  closeIt(popup);
}

}  // namespace
}  // namespace worldtest
