#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include "BattleTest.h"
#include "battle/AttackMotion.h"
#include "battle/BattleIds.h"
#include "battle/BigBang.h"
#include "battle/BitCutter.h"
#include "battle/Bombing.h"
#include "battle/CriticalAttack.h"
#include "battle/FireShot.h"
#include "battle/FlashAttack.h"
#include "battle/HeadLightBeam.h"
#include "battle/Meteor.h"
#include "battle/PowerClaw.h"
#include "battle/SkillClassTable.h"
#include "battle/StormLightning.h"
#include "battle/TornadoBlaster.h"
#include "core/DataSheet.h"

namespace battletest {
namespace {

// What a staged skill left on the field: the moves its effects made.
class StagingPresentation : public RecordingPresentation {
 public:
  struct Move {
    const SkillEffectSkeleton* effect;
    engine::Vec2 to;
  };
  std::vector<Move> moves;
  int darkenings = 0;

  void effectMoved(const SkillEffectSkeleton& effect, const TimedMove& move) override {
    moves.push_back({&effect, move.to});
  }
  void backGroundBlackEffect(float, float, float) override { ++darkenings; }
};

class SkillClassTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Json::Value effects(Json::arrayValue);
    for (int id : {1, 102, 201, 202, 203, 23, 79}) {
      Json::Value row;
      row["effect_id"] = id;
      row["name"] = "eff_test";
      row["use1"] = 1;
      effects.append(row);
    }
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadSkillSkeletonInfo(&effects));
    staged_ = std::make_unique<StagingPresentation>();
    restart();
  }
  void TearDown() override {
    context.reset();
    BattleTest::TearDown();
  }

  void restart() {
    context.reset();
    context = std::make_unique<BattleContext>(clock, *staged_, BattleSetup());
    manager()->beginBattle(*context);
  }

  // A skill row of `skillId` without a motion that deals `damage` percent to the
  // target kind, with an optional second effect entry.
  void skill(int skillId, int target = SkillTarget::OneEnemy, skillForce first = {1, 100, 0, 0},
             skillForce second = {}) {
    addSkill(skillRow(skillId, SkillType::Attack, SkillGrade::Active, target, 0, 0, first, second));
  }

  Actor* attacker(int skillId, int camp = eActorCamp_Friend) {
    MonCreateData stats = withSkills(block(kFire, 1000, 100), skillId);
    return camp == eActorCamp_Friend ? addFriend(stats) : addEnemy(stats);
  }

  // A fighter that is dead from the start.
  static MonCreateData fallenBlock() {
    MonCreateData stats = block(kFire);
    stats.hp = 0;
    return stats;
  }

  SkillObject* skillOf(Actor* fighter) const { return fighter->getSkills()[0].get(); }

  // Fires the fighter's first skill at `target` (null: its automatic targets).
  SkillObject* use(Actor* fighter, Actor* target, int strikes = 1) {
    SkillObject* used = skillOf(fighter);
    EXPECT_TRUE(used->setTargetActors(target));
    used->setAttackInfo(strikes, 100.0f);
    context->setTickOff();
    fighter->onAttack(used);
    return used;
  }

  std::unique_ptr<StagingPresentation> staged_;
};

TEST_F(SkillClassTest, TheSkillIdChoosesTheClass) {
  const struct {
    int skillId;
    const std::type_info& type;
  } cases[] = {
      {45, typeid(BigBang)},        {82, typeid(Bombing)},         {153, typeid(Meteor)},
      {22, typeid(CriticalAttack)}, {44, typeid(FireShot)},        {207, typeid(TornadoBlaster)},
      {17, typeid(FlashAttack)},    {159, typeid(StormLightning)}, {257, typeid(PowerClaw)},
      {30055, typeid(BigBang)},     {5, typeid(SkillObject)},      {1, typeid(SkillObject)},
  };
  for (const auto& c : cases) {
    std::unique_ptr<SkillObject> made = SkillClassTable::create(c.skillId);
    const SkillObject& object = *made;
    EXPECT_EQ(typeid(object), c.type) << "skill " << c.skillId;
  }
  // Set up on a fighter, the class keeps its skill row.
  skill(44, SkillTarget::AllEnemies);
  Actor* shooter = attacker(44);
  const SkillObject& shot = *skillOf(shooter);
  EXPECT_EQ(typeid(shot), typeid(FireShot));
  EXPECT_EQ(shot.getSkillId(), 44);
  EXPECT_NE(shot.getShotEffect(19), nullptr) << "a projectile skill keeps 20 shot effects";
}

TEST_F(SkillClassTest, DelayedSkillsLandAfterTheirDelay) {
  const struct {
    int skillId;
    float delay;
  } cases[] = {
      {45, 1.2f}, {153, 1.2f}, {161, 0.8f}, {21, 0.1f}, {125, 0.5f},
      {79, 0.5f}, {189, 1.0f}, {67, 0.1f},  {96, 0.9f}, {106, 1.0f},
  };
  for (const auto& c : cases) {
    skill(c.skillId);
    restart();
    Actor* user = attacker(c.skillId);
    Actor* target = addEnemy(block(kFire));
    use(user, target);
    clock.advance(c.delay - 0.01);
    EXPECT_EQ(target->getHp(), 1000) << "skill " << c.skillId << " too early";
    clock.advance(0.02);
    EXPECT_EQ(target->getHp(), 900) << "skill " << c.skillId << " not landed";
    settle();
    EXPECT_TRUE(context->isTickOn()) << "skill " << c.skillId << " ends its use";
  }
}

TEST_F(SkillClassTest, FireShotSendsEachTargetItsShotsOneAfterAnother) {
  skill(44, SkillTarget::AllEnemies, {1, 10, 0, 0});
  Actor* shooter = attacker(44);
  Actor* near = addEnemy(block(kFire), 4);
  Actor* far = addEnemy(block(kFire), 1);
  SkillObject* used = use(shooter, nullptr);
  EXPECT_EQ(static_cast<FireShot*>(used)->getShotsPerTarget(), 4);

  // Four shots per target leave 0.1 s apart: after 0.35 s all eight fly.
  clock.advance(0.35);
  ASSERT_EQ(staged_->moves.size(), 8u);
  // Shot i of each target leaves i x 0.1 s after the use: first shot 0 and shot 4.
  EXPECT_EQ(staged_->moves[0].effect, used->getShotEffect(0));
  EXPECT_EQ(staged_->moves[1].effect, used->getShotEffect(4));
  for (int slot = 0; slot < 8; ++slot) {
    const Actor* aimed = slot < 4 ? near : far;
    auto move = std::find_if(staged_->moves.begin(), staged_->moves.end(),
                             [&](const auto& m) { return m.effect == used->getShotEffect(slot); });
    ASSERT_NE(move, staged_->moves.end()) << "shot " << slot;
    EXPECT_EQ(move->to, aimed->getBonePosition("hiteff", true)) << "shot " << slot;
  }
  settle();
  EXPECT_EQ(near->getHp(), 1000 - 4 * 10);
  EXPECT_EQ(far->getHp(), 1000 - 4 * 10) << "shot 5 hits the second target";
  EXPECT_TRUE(context->isTickOn());
}

TEST_F(SkillClassTest, AShotFlyingToALaterTargetHitsThatTarget) {
  skill(3, SkillTarget::AllEnemies);
  Actor* shooter = attacker(3);
  Actor* fallen = addEnemy(fallenBlock(), 4);
  Actor* standing = addEnemy(block(kFire), 1);
  ASSERT_FALSE(fallen->isAlive());
  use(shooter, nullptr);
  settle();
  EXPECT_EQ(standing->getHp(), 900);
}

TEST_F(SkillClassTest, DeathRolls) {
  struct Case {
    int skillId;
    int roll;          // the death roll against value 50
    int hpAfterFirst;  // just after the use's first application
    int hpAtEnd;
  };
  const Case cases[] = {
      {217, 10, 900, 0},        // DeathBlow: damage, then the kill 1 s later
      {217, 80, 900, 900},      // DeathBlow without the roll: damage only
      {10004, 10, 1000, 0},     // GreatHunter: the kill after 1 s
      {10004, 80, 1000, 1000},  // GreatHunter without the roll: nothing at all
  };
  for (const Case& c : cases) {
    skill(c.skillId, SkillTarget::OneEnemy, {1, 100, 0, 0}, {18, 50, 0, 0});
    restart();
    Actor* user = attacker(c.skillId);
    // Without evasion and criticals the only roll that matters is the death roll.
    Actor* target = addEnemy(block(kFire));
    nextRollIs(c.roll);
    use(user, target);
    clock.advance(0.05);
    EXPECT_EQ(target->getHp(), c.hpAfterFirst) << "skill " << c.skillId << " roll " << c.roll;
    settle();
    EXPECT_EQ(target->getHp(), c.hpAtEnd) << "skill " << c.skillId << " roll " << c.roll;
    EXPECT_TRUE(context->isTickOn()) << "the turn always ends";
  }
}

TEST_F(SkillClassTest, BombingShowsItsExplosionsOnlyForThePlayersSide) {
  for (int camp : {eActorCamp_Friend, eActorCamp_Enemy}) {
    skill(82);
    restart();
    Actor* user = attacker(82, camp);
    Actor* target = camp == eActorCamp_Friend ? addEnemy(block(kFire)) : addFriend(block(kFire), 3);
    auto* bombing = static_cast<Bombing*>(use(user, target));
    clock.advance(1.45);
    for (int n = 0; n < 3; ++n) {
      const SkillEffectSkeleton* explosion = bombing->getExplosion(n);
      ASSERT_NE(explosion, nullptr);
      EXPECT_EQ(explosion->isVisible(), camp == eActorCamp_Friend) << "explosion " << n;
      if (camp == eActorCamp_Friend) {
        EXPECT_EQ(explosion->getPosition(), engine::Vec2(240.0f + 50.0f * (n + 1), 84.0f));
      }
    }
    EXPECT_EQ(target->getHp(), 1000) << "the bombs land at 1.7 s";
    clock.advance(0.3);
    EXPECT_EQ(target->getHp(), 900);
    settle();
    EXPECT_TRUE(context->isTickOn());
  }
}

TEST_F(SkillClassTest, StormBoltsSkipTargetsThatFellBeforeTheirTime) {
  skill(159, SkillTarget::AllEnemies, {1, 10, 0, 2});
  Actor* user = attacker(159);
  Actor* first = addEnemy(block(kFire), 4);
  Actor* second = addEnemy(block(kFire, 15), 1);
  auto* storm = static_cast<StormLightning*>(use(user, nullptr));
  ASSERT_EQ(storm->getBolts().size(), 4u) << "two bolts for each of two targets";
  settle();
  // The target of 15 HP falls to its first bolt; its second bolt strikes nothing.
  EXPECT_FALSE(second->isAlive());
  EXPECT_EQ(first->getHp(), 1000 - 2 * 10);
  for (const auto& bolt : storm->getBolts()) EXPECT_TRUE(bolt.fired);
  EXPECT_EQ(storm->getPendingDelayedAttacks(), 0);
  EXPECT_TRUE(context->isTickOn());
}

TEST_F(SkillClassTest, FlashAttackHitsWhomItPasses) {
  Json::Value row = skillRow(17, SkillType::Attack, SkillGrade::Active, SkillTarget::AllEnemies,
                             AttackMotion::Penetrate, 0, {1, 10, 0, 0});
  addSkill(row);
  Actor* user = attacker(17);
  Actor* passed = addEnemy(block(kFire), 4);
  Actor* beyond = addEnemy(block(kFire), 1);
  // One target stands beyond the end of the dash: the owner never passes it.
  beyond->setPosition({600.0f, 40.0f});
  auto* flash = static_cast<FlashAttack*>(use(user, nullptr));
  settle();
  EXPECT_EQ(passed->getHp(), 990);
  EXPECT_EQ(beyond->getHp(), 1000);
  EXPECT_EQ(flash->getUnpassedTargets(), std::vector<Actor*>{beyond});
  EXPECT_TRUE(context->isTickOn()) << "the use ends; the check waits on";
  EXPECT_EQ(user->getPosition(), user->getHomePosition());
}

TEST_F(SkillClassTest, FlashAttackAmongItsOwnTargetsWaitsOnlyForTheOthers) {
  addSkill(skillRow(17, SkillType::Attack, 1, SkillTarget::AllEnemies, AttackMotion::Penetrate, 0,
                    {1, 10, 0, 0}));
  Actor* user = attacker(17);
  Actor* beyond = addEnemy(block(kFire), 1);
  beyond->setPosition({600.0f, 40.0f});
  ASSERT_TRUE(skillOf(user)->setTargetActors(user));
  auto* flash = static_cast<FlashAttack*>(use(user, beyond));
  settle();
  // The owner is never passed; the target beyond the dash still is, once it is put
  // behind the owner.
  EXPECT_EQ(beyond->getHp(), 1000);
  beyond->setPosition({0.0f, 40.0f});
  clock.advance(0.2);
  EXPECT_EQ(beyond->getHp(), 990);
  EXPECT_EQ(user->getHp(), 1000);
  EXPECT_EQ(flash->getUnpassedTargets(), std::vector<Actor*>{user});
}

TEST_F(SkillClassTest, PlantsWarCallsEveryAbleAllyToStrike) {
  addSkill(skillRow(184, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 0,
                    {1, 2, 50, 0}));
  // Each ally strikes with its basic attack, here a melee of two strikes.
  addSkill(skillRow(Actor::kCounterSkillId, SkillType::Attack, SkillGrade::Active,
                    SkillTarget::OneEnemy, AttackMotion::Melee, 0, {1, 100, 0, 0}));
  Actor* caller = attacker(184);
  Actor* ally = addFriend(block(kWater), 3);
  Actor* stunned = addFriend(block(kWater), 2);
  giveBuff(stunned, BuffId::Paralyze, 100);
  Actor* target = addEnemy(block(kFire, 5000));
  use(caller, target);
  settle();
  // Caller and ally strike twice each at 50 % of their attack of 100; water is strong
  // against fire (x 1.5).
  EXPECT_EQ(target->getHp(), 5000 - 2 * 50 - 2 * 75);
  EXPECT_TRUE(context->isTickOn());
  EXPECT_EQ(ally->getPosition(), ally->getHomePosition());

  // Nobody able to strike: the use still ends.
  restart();
  Actor* alone = attacker(184);
  giveBuff(alone, BuffId::Mez, 100);
  Actor* spared = addEnemy(block(kFire));
  use(alone, spared);
  settle();
  EXPECT_EQ(spared->getHp(), 1000);
  EXPECT_TRUE(context->isTickOn());
}

TEST_F(SkillClassTest, TeamHealsOfTheCurseComeOncePerUse) {
  skill(106, SkillTarget::AllEnemies, {1, 100, 0, 0}, {21, 50, 0, 0});
  Actor* user = attacker(106);
  Actor* hurt = addFriend(block(kWater, 1000), 3);
  hurt->setHpAp(500, 0);
  addEnemy(block(kFire), 4);
  addEnemy(block(kFire), 1);
  use(user, nullptr);
  settle();
  // 50 % of the 100 damage of the first target, once, not once per target.
  EXPECT_EQ(hurt->getHp(), 550);
}

TEST_F(SkillClassTest, StrikeCountsAndSplitBeams) {
  skill(257);
  Actor* clawer = attacker(257);
  Actor* clawed = addEnemy(block(kFire));
  SkillObject* claws = skillOf(clawer);
  claws->setAttackInfo(1, 100.0f);
  EXPECT_EQ(claws->getStrikesLeft(), PowerClaw::kStrikes);

  skill(192, SkillTarget::OneEnemy, {1, 100, 0, 0});
  restart();
  HeadLightBeam::beamHitCount = 2;
  Actor* beamer = attacker(192);
  Actor* lit = addEnemy(block(kFire));
  use(beamer, lit);
  settle();
  HeadLightBeam::beamHitCount = 1;
  EXPECT_EQ(lit->getHp(), 1000 - 2 * 50) << "two hits of half the damage";
  (void)clawed;
}

TEST_F(SkillClassTest, CriticalAttackShakesOnlyWhenItHits) {
  skill(22);
  Actor* user = attacker(22);
  Actor* target = addEnemy(block(kFire));
  staged_->shakes.clear();
  use(user, target);
  settle();
  EXPECT_NE(std::find(staged_->shakes.begin(), staged_->shakes.end(), 10.0f),
            staged_->shakes.end());

  staged_->shakes.clear();
  Actor* fallen = addEnemy(fallenBlock(), 1);
  use(user, fallen);
  settle();
  EXPECT_EQ(std::count(staged_->shakes.begin(), staged_->shakes.end(), 10.0f), 0);
}

TEST_F(SkillClassTest, BladesFlyOffTheFarEdge) {
  skill(999, SkillTarget::AllEnemies);
  Actor* user = attacker(999);
  addEnemy(block(kFire));
  // BitCutter is made by no skill id; a fighter's skill is replaced to try it.
  std::unique_ptr<SkillObject> blades = BitCutter::create();
  ASSERT_TRUE(blades->initSkillObject(user, {999, 1}));
  ASSERT_TRUE(blades->setTargetActors(nullptr));
  blades->setAttackInfo(1, 100.0f);
  blades->useSkill();
  ASSERT_FALSE(staged_->moves.empty());
  for (const auto& move : staged_->moves) {
    EXPECT_EQ(move.to.x, 530.0f);
    EXPECT_GE(move.to.y, 50.0f);
    EXPECT_LT(move.to.y, 250.0f);
  }
  clock.advance(1.5);
  EXPECT_EQ(manager()->getActors()[1]->getHp(), 900);
}

}  // namespace
}  // namespace battletest
