// Refill timers, prices and limits: the player record's countdowns counted on by the
// device clock (never backwards), the price of the next purchase, the rune box and
// the team-cost limit.
#include <gtest/gtest.h>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/base/Clock.h"
#include "network/NetworkParser.h"
#include "support/TestEnvironment.h"

namespace networktest {
namespace {

// Feeds player records through NetworkParser::setData_usr and reads the derived values back from
// the GameData singleton. A record brings remaining seconds, not a point in time, so the timer
// tests deliver it first, which fixes its arrival, then move engine::Clock and ask the getters
// again with no further reply. The tests of prices, rune box and team cost bypass the parser and
// write levels and table rows straight into GameData and DataSheet.
class RefillTest : public ::testing::Test {
 protected:
  static GameData& data() { return *GameData::sharedDirector(); }
  static void advance(double seconds) { engine::Clock::getInstance()->advance(seconds); }

  // The player record as a reply brings it: received now.
  static void receive(const char* key, int value, const char* remainKey, int remain,
                      const char* maxKey, int maximum) {
    Json::Value usr;
    usr[key] = value;
    usr[remainKey] = remain;
    usr[maxKey] = maximum;
    NetworkParser::getInstance()->setData_usr(usr);
  }
  static void receiveStamina(int stamina, int remain, int maximum) {
    receive("stamina", stamina, "stamina_remain_sec", remain, "max_stamina", maximum);
  }
  static void receiveBattlePoints(int points, int remain, int maximum) {
    receive("battle_pt", points, "battle_pt_remain_sec", remain, "max_battle_pt", maximum);
  }

  test::TestEnvironment env_;
};

// A point takes 300 s, and the seconds returned count up within the current period. With 100 s
// remaining, 200 have already passed at arrival; the first point comes at 100 and the next at 400.
// At 12000 s the gain is 1 + 11900 / 300 = 40 in whole points, which brings 10 exactly to the
// maximum of 50, and a full bar reports 0 seconds.
TEST_F(RefillTest, StaminaComesOnePointWhenTheRemainingSecondsHavePassedThenEveryPeriod) {
  struct Step {
    double after;  // seconds since the record arrived
    int value;
    int seconds;
  };
  receiveStamina(10, 100, 50);
  const Step steps[] = {{0, 10, 200},   {99, 10, 299}, {100, 11, 0},
                        {399, 11, 299}, {400, 12, 0},  {12000, 50, 0}};
  double elapsed = 0;
  for (const Step& step : steps) {
    // Steps hold times since arrival while advance() takes a difference, so the time already
    // passed is subtracted: the step from 100 to 399 moves the clock by 299.
    advance(step.after - elapsed);
    elapsed = step.after;
    int value = -1;
    int seconds = -1;
    data().getStaminaCalc(value, seconds);
    EXPECT_EQ(value, step.value) << step.after;
    EXPECT_EQ(seconds, step.seconds) << step.after;
    EXPECT_EQ(data().getStaminaCalc(), step.value) << step.after;
  }
}

TEST_F(RefillTest, WithoutRegenerationStaminaStaysAndBattlePointsReadFull) {
  receiveStamina(60, 0, 50);
  advance(10000);
  int value = 0;
  int seconds = -1;
  data().getStaminaCalc(value, seconds);
  EXPECT_EQ(value, 60) << "bonus stamina above the maximum stays";
  EXPECT_EQ(seconds, 0);

  // The same zero remainder acts differently here: stamina kept its stored 60, but the stored 1
  // battle point reads as the maximum of 5.
  receiveBattlePoints(1, 0, 5);
  data().getBattlePtCalc(value, seconds);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(data().getBattlePtCalc(), 5);
}

TEST_F(RefillTest, BattlePointsComeEveryHourUpToTheirMaximum) {
  receiveBattlePoints(2, 600, 4);
  advance(599);
  EXPECT_EQ(data().getBattlePtCalc(), 2);
  advance(1);
  int value = 0;
  int seconds = -1;
  data().getBattlePtCalc(value, seconds);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(seconds, 0);
  // Five more periods would give 3 + 5 = 8 points; the maximum of 4 cuts this off.
  advance(3600 * 5);
  data().getBattlePtCalc(value, seconds);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(seconds, 0);
}

// With 1000 s left of a 300 s period, the period would start 700 s in the future. Value and
// seconds are held at 10 and 0 instead of going below, and the point comes once the remainder has
// passed.
TEST_F(RefillTest, ARemainingTimeLongerThanThePeriodNeverLowersTheStoredValue) {
  receiveStamina(10, 1000, 50);
  int value = 0;
  int seconds = -1;
  data().getStaminaCalc(value, seconds);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(seconds, 0);
  advance(1000);
  EXPECT_EQ(data().getStaminaCalc(), 11);
}

TEST_F(RefillTest, FreeItemCountdownsCountDownFromTheRecordsArrival) {
  Json::Value usr;
  usr["free_gacha_rare_remain_sec"] = 100;
  usr["free_part_pack_remain_sec"] = 0;
  usr["free_rune_pack_remain_sec"] = -5;
  NetworkParser::getInstance()->setData_usr(usr);
  advance(30);
  // The countdown shows one second more than is left: 100 - 30 + 1 = 71. A remainder of zero or
  // less gets no extra second, and an index outside the three items, 3 or -1, reads 0.
  EXPECT_EQ(data().getFree_item_remain_sec(0), 71);
  EXPECT_EQ(data().getFree_item_remain_sec(1), 0);
  EXPECT_EQ(data().getFree_item_remain_sec(2), 0);
  EXPECT_EQ(data().getFree_item_remain_sec(3), 0);
  EXPECT_EQ(data().getFree_item_remain_sec(-1), 0);
  advance(170);
  EXPECT_EQ(data().getFree_item_remain_sec(0), 0);
}

TEST_F(RefillTest, CountdownsNeverRunBackwardsWhenTheClockIsSetBack) {
  Json::Value usr;
  usr["free_gacha_rare_remain_sec"] = 100;
  usr["stamina"] = 10;
  usr["stamina_remain_sec"] = 100;
  usr["max_stamina"] = 50;
  NetworkParser::getInstance()->setData_usr(usr);

  advance(-50);  // before the record arrived
  EXPECT_EQ(data().getFree_item_remain_sec(0), 101);
  EXPECT_EQ(data().getStaminaCalc(), 10);

  advance(150);  // 100 s after arrival
  EXPECT_EQ(data().getFree_item_remain_sec(0), 1);
  EXPECT_EQ(data().getStaminaCalc(), 11);

  // The clock now stands 20 s after arrival, yet the furthest reading, 100 s, still counts, so the
  // countdown stays at 100 - 100 + 1 = 1 and the point gained is not taken back.
  advance(-80);  // set back below what was shown
  EXPECT_EQ(data().getFree_item_remain_sec(0), 1);
  EXPECT_EQ(data().getStaminaCalc(), 11);

  advance(81);  // past the latest reading again
  EXPECT_EQ(data().getFree_item_remain_sec(0), 0);

  // A new record counts from its own arrival.
  NetworkParser::getInstance()->setData_usr(usr);
  EXPECT_EQ(data().getFree_item_remain_sec(0), 101);
}

// Each table is keyed by level and read at the current level + 1. The inven_add_lv of 1 pays row
// 2, which is 60; friend_add_lv 1 finds no row 2 and gets 0.
TEST_F(RefillTest, PricesComeFromTheNextLevelOfTheirTable) {
  DataSheet* sheet = DataSheet::getInstance();
  sheet->m_priceInvenAddMap = {{1, {1, 40}}, {2, {2, 60}}};
  sheet->m_priceFriendAddMap = {{1, {1, 50}}};
  sheet->m_priceBattlePtMap = {{1, {1, 15}}, {2, {2, 25}}};
  sheet->m_priceStaminaMap = {{3, {3, 30}}};
  UserInfo& user = data().userInfo;
  user.inven_add_lv = 1;
  user.friend_add_lv = 1;
  user.battle_pt_refresh_lv = 0;
  user.stamina_refresh_lv = 2;
  EXPECT_EQ(data().getAddInvenPrice(), 60);
  EXPECT_EQ(data().getAddFriendPrice(), 0) << "beyond the last row";
  EXPECT_EQ(data().getRechargeBattlePtPrice(), 15);
  EXPECT_EQ(data().getRechargeStaminaPrice(), 30);
  data().quellmarkDataInfo.tower_key_price = 7;
  EXPECT_EQ(data().getRechargeTowerkeyPrice(), 7);
}

TEST_F(RefillTest, TheRuneBoxCountsRunesThatTakeRoom) {
  data().userInfo.rune_inven_add_lv = 1;
  data().quellmarkDataInfo.rune_inven_max_lv = 2;
  data().quellmarkDataInfo.rune_inven_add_price = 80;
  EXPECT_EQ(data().getRuneInvenMaxCnt(), 55);
  // Of 57 runes the equipped seq 1 and the deleted seq 2 take no room, which leaves 55, exactly
  // the limit; erasing one more brings 54.
  for (int seq = 1; seq <= 57; ++seq) {
    UserRune rune;
    rune.seq = seq;
    rune.equip_yn = seq == 1 ? 1 : 0;
    rune.del_yn = seq == 2 ? 1 : 0;
    data().userRunes[seq] = rune;
  }
  EXPECT_EQ(data().getHaveRuneCnt(), 55);
  EXPECT_TRUE(data().isRuneInvenFull());
  data().userRunes.erase(57);
  EXPECT_FALSE(data().isRuneInvenFull());
  EXPECT_FALSE(data().isRuneInvenExpendFull());
  EXPECT_EQ(data().getAddRuneInvenPrice(), 80);
  // At the highest expansion level no purchase is left, so the price is 0 even though
  // rune_inven_add_price still holds 80.
  data().userInfo.rune_inven_add_lv = 2;
  EXPECT_TRUE(data().isRuneInvenExpendFull());
  EXPECT_EQ(data().getAddRuneInvenPrice(), 0);
}

TEST_F(RefillTest, TeamCostMasteriesAddTheirEffectsInSinglePrecision) {
  auto mastery = [](int id, int limitType, int effect1, int base1, float up1, int effect2,
                    int base2, float up2) {
    MasteryData row;
    row.mastery_id = id;
    row.limit_type = limitType;
    row.mastery_effect_1 = effect1;
    row.mastery_base_value_1 = base1;
    row.mastery_lv_up_effect_1 = up1;
    row.mastery_effect_2 = effect2;
    row.mastery_base_value_2 = base2;
    row.mastery_lv_up_effect_2 = up2;
    return row;
  };
  auto& table = DataSheet::getInstance()->m_masteryDataMap;
  table[1] = mastery(1, 1001, 4, 5, 0.5f, 0, 0, 0.0f);    // team cost by its first effect
  table[2] = mastery(2, 1001, 1, 9, 1.0f, 4, 2, 0.25f);   // by its second
  table[3] = mastery(3, 1002, 4, 100, 0.0f, 0, 0, 0.0f);  // not a team mastery
  data().userInfo.max_cost = 40;
  data().equippedMasteryIds = {1, 0, 0, 0, 0, 0};

  // A mastery needs both an equipped slot and a level in masteryInfo to count.
  data().masteryInfo.levels = {{1, 1}};
  EXPECT_EQ(data().getMaxCostCalc(), 45) << "level 1 adds exactly the base";
  data().masteryInfo.levels = {{1, 3}};
  EXPECT_EQ(data().getMaxCostCalc(), 46) << "level 3 adds the base + 2 x 0.5";

  data().equippedMasteryIds = {1, 2, 3, 4, 0, 0};
  data().masteryInfo.levels = {{1, 3}, {2, 3}, {3, 5}};  // 4 is not held, 3 is no team mastery
  EXPECT_EQ(data().getMaxCostCalc(), 48) << "40 + 6, then + (2 + 0.5) cut to 48";
}

}  // namespace
}  // namespace networktest
