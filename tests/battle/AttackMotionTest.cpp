/*
 * Plays attack motions to their end on simulated time and checks what they leave behind: the
 * damage, the fighter idle at home or fallen, and the battle's tick on again. attackerWith()
 * registers a skill with the wanted motion, restarts the battle and adds the attacker, so targets
 * have to be added after it. use() then aims the skill, starts the attack and waits for the end.
 * The animation names recorded meanwhile tell how often a motion approached and struck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattleTest.h"
#include "battle/AttackMotion.h"
#include "battle/BattleIds.h"
#include "support/LogCapture.h"

namespace battletest {
namespace {

constexpr int kMoved = 97;

class AttackMotionTest : public BattleTest {
 protected:
  Actor* attackerWith(int aniType, int shotEffect = 202, int kind = SkillTarget::OneEnemy,
                      int hp = 1000) {
    Json::Value row =
        skillRow(kMoved, SkillType::Attack, SkillGrade::Active, kind, aniType, 0, {1, 100, 0, 0});
    row["shotEffect"] = shotEffect;
    addSkill(row);
    // Drops the fighters of the previous case; a loop may therefore call this again and again.
    startBattle(BattleSetup());
    return addFriend(withSkills(block(kFire, hp, 100), kMoved));
  }
  int played(const std::string& name) const {
    return static_cast<int>(
        std::count(presentation.animations.begin(), presentation.animations.end(), name));
  }
  // Uses the skill with `strikes` on `target` (null: its automatic targets) and waits
  // for its end.
  void use(Actor* attacker, Actor* target, int strikes = 1) {
    // The active skill comes before the appended counterattack, so index 0 is kMoved.
    SkillObject* skill = attacker->getSkills()[0].get();
    ASSERT_TRUE(skill->setTargetActors(target));
    skill->setAttackInfo(strikes, 100.0f);
    // played() must count this use alone.
    presentation.animations.clear();
    attacker->onAttack(skill);
    settle();
  }
};

TEST_F(AttackMotionTest, EveryMotionFiresTheSkillAndEndsIdleAtHome) {
  for (int aniType : {AttackMotion::None, AttackMotion::Melee, AttackMotion::Range,
                      AttackMotion::Near, AttackMotion::Penetrate, AttackMotion::Beam}) {
    Actor* attacker = attackerWith(aniType);
    Actor* target = addEnemy(block(kFire));
    use(attacker, target);
    EXPECT_TRUE(context->isTickOn()) << "motion " << aniType;
    // One strike takes 100 of 1000.
    EXPECT_EQ(target->getHp(), 900) << "motion " << aniType;
    EXPECT_TRUE(attacker->isIdle()) << "motion " << aniType;
    EXPECT_FALSE(attacker->getMotion().isRunning()) << "motion " << aniType;
    EXPECT_EQ(attacker->getPosition(), attacker->getHomePosition()) << "motion " << aniType;
  }
}

TEST_F(AttackMotionTest, AnUnknownMotionEndsTheUseWithoutFiring) {
  // 9 belongs to no motion.
  Actor* attacker = attackerWith(9);
  Actor* target = addEnemy(block(kFire));
  test::LogCapture log;
  use(attacker, target);
  EXPECT_TRUE(log.mentions("break!!"));
  EXPECT_TRUE(context->isTickOn()) << "the battle goes on";
  EXPECT_EQ(target->getHp(), 1000);
  EXPECT_TRUE(attacker->isIdle());
}

TEST_F(AttackMotionTest, AMeleeRunsBackOnceItsTargetFalls) {
  struct Case {
    int targetHp;
    int strikes;
  };
  // All ask for 3 strikes. 100 hit points are gone after the first, so the rest are dropped; 1000
  // last for all three and 700 remain.
  for (const Case& c : {Case{100, 1}, Case{1000, 3}}) {
    Actor* attacker = attackerWith(AttackMotion::Melee);
    Actor* target = addEnemy(block(kFire, c.targetHp));
    use(attacker, target, 3);
    EXPECT_EQ(played("attack1d"), c.strikes) << "target hp " << c.targetHp;
    // The run back is played once, however many strikes came before.
    EXPECT_EQ(played("attack1e"), 1) << "target hp " << c.targetHp;
    EXPECT_EQ(target->getHp(), std::max(c.targetHp - 100 * c.strikes, 0));
  }
}

TEST_F(AttackMotionTest, AMeleeWithShotEffect90StepsBackBetweenStrikes) {
  Actor* attacker = attackerWith(AttackMotion::Melee, AttackMotion::kStepBackShotEffect);
  Actor* target = addEnemy(block(kFire));
  use(attacker, target, 2);
  // "attack1b" is the approach and "attack1d" the strike, so stepping back makes them equal in
  // number.
  EXPECT_EQ(played("attack1b"), 2) << "approaches twice";
  EXPECT_EQ(played("attack1d"), 2);
  EXPECT_EQ(target->getHp(), 800);
}

TEST_F(AttackMotionTest, AFighterFallingToItsOwnSkillEndsItsMotion) {
  // Everyone includes the attacker, whose 50 hit points don't survive its own hit of 100.
  Actor* attacker = attackerWith(AttackMotion::Range, 202, SkillTarget::Everyone, 50);
  Actor* target = addEnemy(block(kFire));
  use(attacker, nullptr);
  EXPECT_FALSE(attacker->isAlive());
  EXPECT_FALSE(attacker->getMotion().isRunning());
  // The tick must return although the attacker fell in mid-motion, or the battle would stand
  // still.
  EXPECT_TRUE(context->isTickOn());
  EXPECT_EQ(target->getHp(), 900);
}

}  // namespace
}  // namespace battletest
