// Leader skills reach a fighter's attack, speed and maximum HP exactly once: the
// stat blocks of the entered party and of an arena opponent keep the base values
// and their bonuses, and the fighter adds the bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"
#include "battle/NullBattlePresentation.h"
#include "battle/SimulatedBattleClock.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameStateTest.h"
#include "core/MonCreateData.h"
#include "support/FixtureTables.h"

namespace battletest {
namespace {

// An arena leader skill that raises attack by 20 and speed by 10 percent.
constexpr int kArenaLeader = 3091;

class LeaderBonusTest : public monstertest::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Json::Value skills = monstertest::json(test::FixtureTables::plainText("DT_SKILL"));
    Json::Value leader = skills[0];
    leader["skill_id"] = kArenaLeader;
    leader["type"] = 3;
    leader["turn"] = 0;
    leader["LeaderTrigger"] = 1;
    leader["LeaderTriggerSet"] = 3;
    leader["effectType1"] = 2002;
    leader["effectValue1"] = 20;
    leader["effectType2"] = 2003;
    leader["effectValue2"] = 10;
    leader["LevelUP_Effect"] = 0;
    skills.append(leader);
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadSkillInfo(&skills));
  }
  void TearDown() override {
    context.reset();
    GameStateTest::TearDown();
  }

  // The fighter made from `block` in a fresh battle.
  Actor* fighterOf(const MonCreateData& block, int camp) {
    context.reset();
    context = std::make_unique<BattleContext>(clock, presentation, BattleSetup());
    ActorManager* manager = ActorManager::getInstance();
    manager->beginBattle(*context);
    return manager->createActor(camp, block, 4, 5);
  }

  SimulatedBattleClock clock;
  NullBattlePresentation presentation;
  std::unique_ptr<BattleContext> context;
};

TEST_F(LeaderBonusTest, TheEnteredPartyGetsEachLeaderBonusOnce) {
  // Own leader 3011 at level 2: attack +20, HP -10 percent; the friend's 3012:
  // speed +10 percent in dungeons.
  data->battleType = eBattleType_Dungeon;
  data->userInfo.select_party = 0;
  data->partyInfo.pages[0] = {"", {11, 0, 0, 0}};
  data->enterParty.init(monstertest::json(R"([{"seq": 11, "mon_id": 201, "mon_lv": 2,
      "hp": 1000, "atk": 200, "spd": 95, "skill_leader": 3011, "skill_leader_lv": 2}])"),
                        true);
  data->enterParty.init(monstertest::json(R"([{"seq": 55, "mon_id": 104, "mon_lv": 3,
      "hp": 800, "atk": 150, "spd": 100, "skill_leader": 3012, "skill_leader_lv": 1}])"),
                        false);

  struct Case {
    int member;
    int atk;
    int spd;
    int maxHp;
  };
  const Case cases[] = {
      {0, 240, 104, 900},  // 200 x 1.2; 95 x 1.1 cut; 1000 x 0.9
      {4, 180, 110, 720},  // the friend's monster under both leaders
  };
  for (const Case& c : cases) {
    MonCreateData block;
    ASSERT_TRUE(block.create(c.member));
    Actor* fighter = fighterOf(block, eActorCamp_Friend);
    ASSERT_NE(fighter, nullptr) << c.member;
    EXPECT_EQ(fighter->getAtk(nullptr), c.atk) << c.member;
    EXPECT_EQ(fighter->getSpd(), c.spd) << c.member;
    EXPECT_EQ(fighter->getMaxHp(), c.maxHp) << c.member;
    EXPECT_EQ(fighter->getHp(), c.maxHp) << c.member << ": starts at the boosted maximum";
  }
}

TEST_F(LeaderBonusTest, AnArenaOpponentGetsItsLeadersBonusOnce) {
  data->battleType = eBattleType_Arena;
  data->arenaBattleEnemy.monsters[0].set(
      monstertest::json(R"({"mon_id": 101, "mon_lv": 5, "hp": 800, "atk": 120, "spd": 90,
          "skill_leader": )" +
                        std::to_string(kArenaLeader) + R"(, "skill_leader_lv": 1})"),
      true);
  data->arenaBattleEnemy.monsters[1].set(
      monstertest::json(R"({"mon_id": 102, "mon_lv": 5, "hp": 1500, "atk": 300, "spd": 120})"),
      true);

  struct Case {
    int position;
    int atk;
    int spd;
  };
  const Case cases[] = {{0, 144, 99}, {1, 360, 132}};
  for (const Case& c : cases) {
    MonCreateData block;
    ASSERT_TRUE(block.createEnemy(c.position, false));
    Actor* fighter = fighterOf(block, eActorCamp_Enemy);
    ASSERT_NE(fighter, nullptr) << c.position;
    EXPECT_EQ(fighter->getAtk(nullptr), c.atk) << c.position;
    EXPECT_EQ(fighter->getSpd(), c.spd) << c.position;
  }
}

}  // namespace
}  // namespace battletest
