/*
 * Checks what a skill does to a fighter at the moment it lands: damage, buffs, heals, revives,
 * misses and the passives it sets off. A case writes a skill row with one or two forces, starts a
 * new battle and then calls onEffect or calcDamage directly, so neither the choice of targets nor
 * the playing of the skill takes part. Caster and target are replaced with each new battle, so
 * pointers kept from the battle before are out of date. The expected numbers are mainly worked
 * from a caster with attack 200 and a target with 1000 HP.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

constexpr int kTested = 90;  // the skill under test, remade by each case

class SkillForceTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    caster = addFriend(withSkills(block(kFire, 1000, 200), kTested));
    target = addEnemy(block(kFire, 1000, 100));
  }
  // Remakes the tested skill and the caster's skill object for it.
  SkillObject* skillWith(skillForce first, skillForce second = {}, int type = SkillType::Attack,
                         int target_kind = SkillTarget::OneEnemy) {
    // The row has to be in place before the fighter is made, because the caster's skill object is
    // built from it. Starting a battle empties the field, which is why both fighters are made
    // again afterwards.
    addSkill(skillRow(kTested, type, SkillGrade::Active, target_kind, 0, 0, first, second));
    startBattle(BattleSetup());
    caster = addFriend(withSkills(block(kFire, 1000, 200), kTested));
    target = addEnemy(block(kFire, 1000, 100));
    // The caster keeps ownership, so this bare pointer is good until the next call of the helper.
    return caster->getSkills()[0].get();
  }
  // Lands the skill once on the current target at the full rate of 100 percent. The result tells
  // whether the skill could be applied, not whether it hit: an evaded attack still gives true, a
  // fallen target gives false.
  bool apply(SkillObject* skill) {
    skill->setAttackInfo(1, 100.0f);
    return skill->onEffect(target);
  }

  Actor* caster = nullptr;
  Actor* target = nullptr;
};

TEST_F(SkillForceTest, DamageComesFromAttackForceValueAndElements) {
  struct Case {
    const char* name;
    int targetMonster;
    skillForce force;
    int buffsOnTarget;
    float percent;
    int value;
    int type;
  };
  // The value is attack x force percent x element factor x rate. Force 67 multiplies its own
  // percent by the number of buffs on the target and adds 100, so 10 x 3 + 100 = 130 % of 200 is
  // 260. The counter row is 200 x 100 % x 40 % = 80.
  const Case cases[] = {
      {"strong: 200 x 150 % x 1.5", kMechanic, {1, 150, 0, 0}, 0, 100, 450, ChangeHpInfo::Strong},
      {"weak: x 0.5", kWater, {1, 150, 0, 0}, 0, 100, 150, ChangeHpInfo::Weak},
      {"even", kFire, {1, 150, 0, 0}, 0, 100, 300, ChangeHpInfo::Even},
      {"per buff: 10 x 3 + 100 %", kFire, {67, 10, 0, 0}, 3, 100, 260, ChangeHpInfo::Even},
      {"a counter at 40 %", kFire, {1, 100, 0, 0}, 0, 40, 80, ChangeHpInfo::Even},
      {"no damage force", kFire, {4, 100, 0, 0}, 0, 100, 0, ChangeHpInfo::Even},
  };
  for (const Case& c : cases) {
    SkillObject* skill = skillWith(c.force);
    Actor* defender = addEnemy(block(c.targetMonster), 3);
    // The three copies must stay separate buffs: if they merged into one, force 67 would give 110
    // % and 220 instead of 260.
    for (int i = 0; i < c.buffsOnTarget; ++i) giveBuff(defender, BuffId::AttackUp, 1, 0, 3, true);
    skill->setAttackInfo(1, c.percent);
    ChangeHpInfo info = skill->calcDamage(defender);
    EXPECT_EQ(info.value, c.value) << c.name;
    EXPECT_EQ(info.type, c.type) << c.name;
    EXPECT_EQ(info.etc, ChangeHpInfo::Normal) << c.name;
  }
}

TEST_F(SkillForceTest, DamageThenABurnOfHalfTheDamageDealt) {
  // The second force reads the damage the first one just dealt, so their order matters: 200 x 120
  // % = 240 leaves 760 HP, and half of 240 makes a burn of 120 for 2 turns.
  SkillObject* skill = skillWith({1, 120, 0, 0}, {17, 50, 0, 2});
  ASSERT_TRUE(apply(skill));
  EXPECT_EQ(target->getHp(), 760);
  EXPECT_EQ(skill->getLastDamage(), 240);
  Buff* burn = target->getBuffManager().firstBuff(BuffId::DamageDot);
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->effectValue, 120);
  EXPECT_EQ(burn->effectTurn, 2);

  // Without damage before it the burn is taken from the attack: 200 x 50 %.
  skill = skillWith({17, 50, 0, 2});
  // The new battle also brought a new target, so the burn found below cannot be the one from the
  // first half.
  apply(skill);
  EXPECT_EQ(target->getBuffManager().firstBuff(BuffId::DamageDot)->effectValue, 100);
}

TEST_F(SkillForceTest, EvasionOfTheTargetAgainstAttacksAndDebuffs) {
  struct Case {
    const char* name;
    int type;
    int roll;
    bool accuracy;
    bool hits;
  };
  // The roll misses when it is below the target's evasion of 30, so 29 and 30 are the two sides of
  // the limit. The skill type decides whether evasion counts, not the force: the heal row carries
  // the same damaging force and still lands on a roll of 0.
  const Case cases[] = {
      {"roll 29 against 30 misses", SkillType::Attack, 29, false, false},
      {"roll 30 hits", SkillType::Attack, 30, false, true},
      {"a debuff can miss", SkillType::Debuff, 0, false, false},
      {"accuracy never misses", SkillType::Attack, 0, true, true},
      {"a heal never misses", SkillType::Heal, 0, false, true},
  };
  for (const Case& c : cases) {
    // Force 68 takes 10 % of the current HP, so a hit shows as 900 whatever the attack or the
    // element.
    SkillObject* skill = skillWith({68, 10, 0, 0}, {}, c.type);
    MonCreateData dodgy = block(kFire, 1000);
    dodgy.eva = 30;
    // Replaces the fixture's target, because apply works on that member.
    target = addEnemy(dodgy, 3);
    if (c.accuracy) giveBuff(caster, BuffId::Accuracy, 1);
    nextRollIs(c.roll);
    EXPECT_TRUE(apply(skill)) << c.name;
    EXPECT_EQ(target->getHp(), c.hits ? 900 : 1000) << c.name;
    // The list is tested for being empty first, since front() on an empty container is undefined.
    const bool missText =
        !target->getStateTexts().empty() && target->getStateTexts().front() == "miss";
    EXPECT_EQ(missText, !c.hits) << c.name;
  }
}

TEST_F(SkillForceTest, FallenTargetsAreReachedOnlyByRevives) {
  SkillObject* strike = skillWith({1, 100, 0, 0});
  // A loss of 5000 against 1000 HP fells the target, and the strike is then refused, as it is for
  // a null target.
  target->attacked(caster, ChangeHpInfo(5000, 0, 0));
  EXPECT_FALSE(apply(strike));
  EXPECT_FALSE(strike->onEffect(nullptr));

  // The target is an enemy although the row names an ally: onEffect takes the fighter it is given
  // and leaves the side to whoever chose it. Half of 1000 HP comes back, and the fighter leaves
  // the list of the dead with an empty gauge.
  SkillObject* revive = skillWith({12, 50, 0, 0}, {}, SkillType::Revive, SkillTarget::OneAlly);
  target->attacked(caster, ChangeHpInfo(5000, 0, 0));
  ASSERT_EQ(manager()->getDeadActors().size(), 1u);
  EXPECT_TRUE(apply(revive));
  EXPECT_EQ(target->getHp(), 500);
  EXPECT_TRUE(manager()->getDeadActors().empty());
  EXPECT_EQ(target->getAp(), 0);
  EXPECT_TRUE(target->isIdle());
}

TEST_F(SkillForceTest, BuffForcesMakeTheirBuffWithOrWithoutStacking) {
  struct Case {
    int force;
    int buffId;
    bool stacks;
  };
  // Several forces can share one buff, for example 43, 44 and 66 all make buff 22, and the
  // stacking flag belongs to the force: 7 and 8 both make buff 3, but a repeat of 8 adds a second
  // one.
  const Case cases[] = {
      {5, 1, false},   {7, 3, false},   {8, 3, true},    {9, 33, false},  {10, 33, true},
      {15, 29, false}, {19, 32, false}, {22, 2, false},  {23, 35, false}, {24, 34, false},
      {25, 5, false},  {26, 4, false},  {27, 9, false},  {28, 9, true},   {29, 36, false},
      {30, 36, true},  {31, 6, false},  {32, 6, true},   {33, 37, false}, {34, 37, true},
      {35, 15, false}, {36, 15, true},  {37, 39, false}, {38, 39, true},  {41, 21, false},
      {42, 21, true},  {43, 22, false}, {44, 22, false}, {45, 23, false}, {46, 24, false},
      {49, 38, false}, {50, 25, false}, {51, 16, false}, {52, 17, false}, {53, 18, false},
      {54, 10, false}, {55, 11, false}, {56, 12, false}, {57, 19, false}, {58, 20, false},
      {59, 40, false}, {60, 41, false}, {61, 42, false}, {62, 43, false}, {63, 26, false},
      {64, 13, false}, {65, 7, false},  {66, 22, false}, {69, 27, false}, {70, 14, false},
      {71, 8, false},  {72, 28, false},
  };
  for (const Case& c : cases) {
    // Value 100: the chance forces always act; 43 makes an immunity to buff 100.
    SkillObject* skill = skillWith({c.force, 100, 0, 2}, {c.force, 100, 0, 2});
    apply(skill);
    // The same force fills both slots, so one landing applies it twice: two buffs if it stacks,
    // one if it does not. The total count below also proves that no other buff came along.
    const std::vector<Buff*> made = target->getBuffManager().getBuff(c.buffId);
    EXPECT_EQ(made.size(), c.stacks ? 2u : 1u) << "force " << c.force;
    EXPECT_EQ(target->getBuffManager().size(), static_cast<int>(made.size()))
        << "force " << c.force;
  }
}

TEST_F(SkillForceTest, ChanceForcesActOnlyWhenTheRollIsBelowTheirValue) {
  // These are the two sides of the limit: with a value of 40, a roll of 39 paralyses and a roll of
  // 40 does not.
  for (int roll : {39, 40}) {
    SkillObject* skill = skillWith({15, 40, 0, 1});
    // Each pair is the modulus of a draw and the number it yields, in the order the code asks for
    // them. An added or moved draw in the skill code would shift this script.
    drawsAre({{100, 99}, {0, 0}, {100, roll}});  // evasion roll, then the chance
    apply(skill);
    EXPECT_EQ(target->getBuffManager().hasBuff(BuffId::Paralyze), roll < 40) << "roll " << roll;
  }
}

TEST_F(SkillForceTest, HealsActionPointsAndCooldowns) {
  struct Case {
    const char* name;
    skillForce force;
    int hpBefore;
    int hpAfter;
  };
  // The heal by attack uses the caster's 200, not the target's 100: 500 + 200 x 50 % = 600. The
  // heal by last loss takes half of the 500 just lost, giving 750.
  const Case cases[] = {
      {"4: 30 % of max HP", {4, 30, 0, 0}, 500, 800},
      {"6: 50 % of the attack", {6, 50, 0, 0}, 500, 600},
      {"20: 50 % of the last loss", {20, 50, 0, 0}, 500, 750},
      {"68: 10 % of current HP as damage", {68, 10, 0, 0}, 500, 450},
  };
  for (const Case& c : cases) {
    SkillObject* skill = skillWith(c.force, {}, SkillType::Buff);
    // setHp takes the amount to lose, not the new HP. This loss is also what force 20 reads as the
    // last loss.
    target->setHp(ChangeHpInfo(1000 - c.hpBefore, 0, 0));
    apply(skill);
    EXPECT_EQ(target->getHp(), c.hpAfter) << c.name;
  }

  // Both forces are percentages of the full gauge of 100000: 39 adds 30000 to the 10000 and 40
  // takes 10000 away, which leaves 30000.
  SkillObject* gain = skillWith({39, 30, 0, 0}, {40, 10, 0, 0}, SkillType::Buff);
  target->setAp(10000);
  apply(gain);
  EXPECT_EQ(target->getAp(), 30000);

  SkillObject* reset = skillWith({48, 100, 0, 0}, {}, SkillType::Buff);
  target->setActive1SkillRemainTurn(3);
  // A count of -1 means that there is no second skill, so the reset must not turn it into 0, which
  // would read as ready.
  target->setActive2SkillRemainTurn(-1);
  apply(reset);
  EXPECT_EQ(target->getActive1SkillRemainTurn(), 0);
  EXPECT_EQ(target->getActive2SkillRemainTurn(), -1) << "no second skill stays without one";
}

TEST_F(SkillForceTest, ATeamHealTakesTheTargetsLossForEveryStandingAlly) {
  // The amount is worked out once from the chosen ally's loss, 1000 - 500 = 500, and given to each
  // standing friend. The caster goes from 700 to 1200 and is capped at 1000, while the fallen
  // friend stays at 0.
  SkillObject* skill = skillWith({21, 100, 0, 0}, {}, SkillType::Heal, SkillTarget::OneAlly);
  Actor* ally = addFriend(block(kWater, 1000), 3);
  Actor* fallen = addFriend(block(kWater, 1000), 2);
  caster->setHp(ChangeHpInfo(300, 0, 0));
  ally->setHp(ChangeHpInfo(500, 0, 0));
  fallen->setHp(ChangeHpInfo(5000, 0, 0));
  skill->setAttackInfo(1, 100.0f);
  // apply would land the skill on the enemy held in the fixture, so the ally is passed by hand.
  skill->onEffect(ally);
  EXPECT_EQ(caster->getHp(), 1000);
  EXPECT_EQ(ally->getHp(), 1000);
  EXPECT_EQ(fallen->getHp(), 0);
}

TEST_F(SkillForceTest, CleansesInstantDeathAndInertForces) {
  // Force 13 takes away one of the two buffs and force 14 clears the poison, so the two must tell
  // good effects from bad ones.
  SkillObject* cleanse = skillWith({13, 100, 0, 1}, {14, 100, 0, 0}, SkillType::Restore);
  giveBuff(target, BuffId::AttackUp, 10, 0, 3, true);
  giveBuff(target, BuffId::Bless, 10, 0, 3, true);
  giveBuff(target, BuffId::Poisoned, 10);
  apply(cleanse);
  EXPECT_EQ(target->getBuffManager().getBuffCount(true), 1) << "one buff removed";
  EXPECT_FALSE(target->getBuffManager().isHaveDeBuff());

  SkillObject* death = skillWith({18, 100, 0, 0});
  apply(death);
  EXPECT_FALSE(target->isAlive());

  for (int inert : {0, 2, 3, 11, 47, 73, 99}) {
    SkillObject* skill = skillWith({inert, 100, 0, 3}, {}, SkillType::Buff);
    // A half-empty gauge would show a change in either direction. An inert force still counts as
    // applied, which is why the result is true.
    target->setAp(5000);
    EXPECT_TRUE(apply(skill)) << "force " << inert;
    EXPECT_EQ(target->getHp(), 1000) << "force " << inert;
    EXPECT_EQ(target->getAp(), 5000) << "force " << inert;
    EXPECT_EQ(target->getBuffManager().size(), 0) << "force " << inert;
  }
}

TEST_F(SkillForceTest, AttacksSetOffTheCastersAndTheTargetsPassives) {
  // The loop uses one number as both the skill id and the trigger. These rows must exist before
  // the fighters that carry them are made.
  for (int trigger : {1003, 1007, 1012}) {
    Json::Value passive =
        skillRow(trigger, SkillType::Buff, SkillGrade::Passive, SkillTarget::Caster, 0, 0);
    passive["PassiveTrigger"] = trigger;
    passive["PassiveTriggerValue"] = 100;
    addSkill(passive);
  }
  addSkill(skillRow(kTested, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 0,
                    {1, 10, 0, 0}));
  startBattle(BattleSetup());
  Actor* striker = addFriend(withSkills(block(kFire), kTested, 0, 1003));
  Actor* struck = addEnemy(withSkills(block(kFire), 0, 0, 1007));
  striker->getSkills()[0]->onEffect(struck);
  // Two plays are expected, the striker's before the struck fighter's. Nobody carries 1012, so its
  // row adds none.
  ASSERT_EQ(manager()->getPassivePlays().size(), 2u);
  EXPECT_EQ(manager()->getPassivePlays()[0].actor, striker);
  EXPECT_EQ(manager()->getPassivePlays()[1].actor, struck);

  // Attack buffs that fill the gauge against an element or a species.
  giveBuff(striker, BuffId::ApGainVsAttribute, 20, kFire);
  giveBuff(striker, BuffId::ApGainVsSpecies, 5, 9);
  striker->setAp(0);
  striker->getSkills()[0]->onEffect(struck);
  // This is 20 % of the 100000 gauge for hitting a fire fighter. The buff against species 9 adds
  // nothing, or the gauge would stand at 25000.
  EXPECT_EQ(striker->getAp(), 20000);
}

}  // namespace
}  // namespace battletest
