/*
 * Checks who a skill reaches, both when the battle picks by itself and when the player touches a
 * fighter. The automatic pick starts from the skill row: its kind gives the side and the number,
 * and its type and first force decide which fighter of that side is best. The touch cases instead
 * keep one chosen target from call to call, so their order matters. The last case covers the marks
 * drawn over the fighters that a skill can reach.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

constexpr int kSkill = 95;

class TargetingTest : public BattleTest {
 protected:
  // Rewrites the one test row and asks for its targets, without a new battle, so HP and buffs set
  // earlier in a case still count. The caster need not own the skill, because it is looked up by
  // id. Success is expected even when nobody is found: an empty list is a valid answer.
  std::vector<Actor*> targetsOf(Actor* caster, int type, int kind, skillForce force = {}) {
    addSkill(skillRow(kSkill, type, SkillGrade::Active, kind, 0, 0, force));
    std::vector<Actor*> found;
    EXPECT_TRUE(manager()->getTargetActors(caster, kSkill, &found));
    return found;
  }
  void setHpPercent(Actor* actor, int percent) {
    // setHp takes a loss, so the percentage is turned round: 19 % of 1000 HP means losing 810. The
    // multiplication comes before the division to keep whole-number rounding small.
    actor->setHp(ChangeHpInfo(actor->getMaxHp() * (100 - percent) / 100, 0, 0));
  }
};

TEST_F(TargetingTest, AttacksTakeAProvokerFirstThenTheNearlyDeadThenByElement) {
  Actor* caster = addFriend(block(kFire));
  Actor* strongVs = addEnemy(block(kMechanic), 4);  // fire is strong against mechanic
  Actor* evenVs = addEnemy(block(kLight), 3);
  Actor* weakVs = addEnemy(block(kWater), 2);
  Actor* low = addEnemy(block(kWater), 1);
  setHpPercent(strongVs, 90);
  setHpPercent(evenVs, 50);
  // At 19 % this fighter is picked although fire is weak against water, so being nearly dead
  // outranks the element.
  setHpPercent(low, 19);
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::OneEnemy), std::vector<Actor*>{low});
  low->attacked(caster, ChangeHpInfo(5000, 0, 0));
  // With the weakest gone, the element decides: the mechanic fighter at 90 % is taken before the
  // even one at 50 %.
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::OneEnemy),
            std::vector<Actor*>{strongVs});
  // The provoke goes to the later fighter first, which shows that list order counts and not the
  // order of the buffs.
  giveBuff(weakVs, BuffId::Provoke, 1);
  giveBuff(evenVs, BuffId::Provoke, 1);
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::OneEnemy),
            std::vector<Actor*>{evenVs})
      << "two provokers: the first in list order";
  // A heal aimed at an enemy has no rule for choosing one, so the result is empty.
  EXPECT_TRUE(targetsOf(caster, SkillType::Heal, SkillTarget::OneEnemy).empty());
}

TEST_F(TargetingTest, AllyPicksFollowTheBuffTablesAndTiesKeepTheFirst) {
  // The caster leads in HP, the second fighter in attack and the third in speed, while the last
  // two tie at 800 HP. A wrong rule would therefore pick a different fighter in at least one row.
  Actor* caster = addFriend(block(kFire, 1000, 100, 100), 4);
  Actor* first = addFriend(block(kFire, 800, 300, 100), 3);
  Actor* second = addFriend(block(kFire, 800, 100, 150), 2);
  addEnemy(block(kWater));
  struct Case {
    const char* name;
    int type;
    int forceType;
    Actor* expected;
  };
  // For a buff skill the force number is first turned into the buff it makes, and that buff
  // selects the rule. Force 4 is a heal and makes no buff, so no rule applies and nobody is
  // chosen.
  const Case cases[] = {
      {"heal: lowest HP, first of a tie", SkillType::Heal, 4, first},
      {"barrier buff: lowest HP", SkillType::Buff, 46, first},
      {"provoke buff: highest HP", SkillType::Buff, 25, caster},
      {"speed buff: highest speed", SkillType::Buff, 31, second},
      {"attack buff: highest attack", SkillType::Buff, 27, first},
      {"a force with no buff: nobody", SkillType::Buff, 4, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<Actor*> found =
        targetsOf(caster, c.type, SkillTarget::OneAlly, {c.forceType, 10, 0, 1});
    EXPECT_EQ(found.empty() ? nullptr : found.front(), c.expected) << c.name;
  }
}

TEST_F(TargetingTest, DebuffsRevivesAndRestoresFindTheirTargets) {
  Actor* caster = addFriend(block(kFire));
  Actor* fallen = addFriend(block(kFire), 3);
  Actor* sick = addFriend(block(kFire), 2);
  // Each enemy leads in one value, 2000 HP here and speed 200 below, so the two debuffs must give
  // different answers.
  Actor* big = addEnemy(block(kWater, 2000, 100, 100), 4);
  Actor* quick = addEnemy(block(kWater, 1000, 100, 200), 3);
  EXPECT_TRUE(targetsOf(caster, SkillType::Revive, SkillTarget::OneAlly).empty())
      << "a revive with nobody fallen";
  // The fallen friend becomes the one valid target for a revive. Even the kind for all allies
  // leaves out the friends who still stand.
  fallen->attacked(big, ChangeHpInfo(5000, 0, 0));
  EXPECT_EQ(targetsOf(caster, SkillType::Revive, SkillTarget::OneAlly),
            std::vector<Actor*>{fallen});
  EXPECT_EQ(targetsOf(caster, SkillType::Revive, SkillTarget::AllAllies),
            std::vector<Actor*>{fallen});
  // Nobody carries a debuff yet, so a restore has nothing to do and finds no one. Once one friend
  // is weakened, that friend is chosen.
  EXPECT_TRUE(targetsOf(caster, SkillType::Restore, SkillTarget::OneAlly).empty());
  giveBuff(sick, BuffId::AttackDown, 10);
  EXPECT_EQ(targetsOf(caster, SkillType::Restore, SkillTarget::OneAlly), std::vector<Actor*>{sick});
  EXPECT_EQ(targetsOf(caster, SkillType::Debuff, SkillTarget::OneEnemy, {16, 10, 0, 1}),
            std::vector<Actor*>{big})
      << "poison: the most HP";
  EXPECT_EQ(targetsOf(caster, SkillType::Debuff, SkillTarget::OneEnemy, {33, 10, 0, 1}),
            std::vector<Actor*>{quick})
      << "speed down: the fastest";
}

TEST_F(TargetingTest, WholeSideKindsAndTheRandomPick) {
  Actor* caster = addFriend(block(kFire));
  Actor* ally = addFriend(block(kFire), 3);
  Actor* enemy = addEnemy(block(kWater), 4);
  Actor* otherEnemy = addEnemy(block(kWater), 3);
  EXPECT_EQ(targetsOf(caster, SkillType::Buff, SkillTarget::Caster), std::vector<Actor*>{caster});
  // Whole sides come back in the order in which the fighters were made, friends before enemies in
  // the list of everyone.
  EXPECT_EQ(targetsOf(caster, SkillType::Buff, SkillTarget::AllAllies),
            (std::vector<Actor*>{caster, ally}));
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::AllEnemies),
            (std::vector<Actor*>{enemy, otherEnemy}));
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::Everyone),
            (std::vector<Actor*>{caster, ally, enemy, otherEnemy}));
  // The draw is taken modulo the four fighters on the field and used as an index into that same
  // list: 0 is the caster and 3 the last enemy.
  drawsAre({{4, 0}});
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::RandomFighter),
            std::vector<Actor*>{caster})
      << "the random pick can take the caster";
  drawsAre({{4, 3}});
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::RandomFighter),
            std::vector<Actor*>{otherEnemy});
  std::vector<Actor*> none;
  EXPECT_FALSE(manager()->getTargetActors(caster, 12345, &none));
  // The row for kSkill exists by now, so the null caster is the reason for this failure, while the
  // line above fails on the unknown id.
  EXPECT_FALSE(manager()->getTargetActors(nullptr, kSkill, &none));
}

TEST_F(TargetingTest, SpreadTurnsASingleTargetSkillIntoAWholeSide) {
  Actor* caster = addFriend(block(kFire));
  Actor* ally = addFriend(block(kFire), 3);
  Actor* enemy = addEnemy(block(kWater), 4);
  Actor* otherEnemy = addEnemy(block(kWater), 3);
  // The buff widens a skill for one enemy or one ally to that whole side. A skill for the caster
  // alone is not widened, as the last check shows.
  giveBuff(caster, BuffId::Spread, 100);
  EXPECT_EQ(targetsOf(caster, SkillType::Attack, SkillTarget::OneEnemy),
            (std::vector<Actor*>{enemy, otherEnemy}));
  EXPECT_EQ(targetsOf(caster, SkillType::Heal, SkillTarget::OneAlly),
            (std::vector<Actor*>{caster, ally}));
  EXPECT_EQ(targetsOf(caster, SkillType::Buff, SkillTarget::Caster), std::vector<Actor*>{caster});
}

TEST_F(TargetingTest, TouchChoosesWithinTheBoxAndHonoursProvoke) {
  Actor* caster = addFriend(block(kFire), 4);
  Actor* ally = addFriend(block(kFire), 3);
  Actor* enemy = addEnemy(block(kWater), 4);
  Actor* provoker = addEnemy(block(kWater), 3);
  // A touch carries no caster, so friend and enemy are judged from the active fighter, which has
  // to be set first.
  manager()->setActiveActor(caster);
  // Touches a fighter 30 above its root and returns the choice that stands afterwards. A refused
  // touch leaves the earlier choice in place, so each check below builds on the one before.
  auto touch = [&](Actor* actor, int kind) {
    const engine::Vec2 at = actor->getPosition();
    manager()->setTargetActor({at.x, at.y + 30.0f}, kind);
    return manager()->getTargetActor();
  };
  EXPECT_EQ(touch(enemy, SkillTarget::OneEnemy), enemy);
  EXPECT_EQ(touch(ally, SkillTarget::OneEnemy), enemy) << "an ally for an enemy skill: no change";
  EXPECT_EQ(touch(enemy, SkillTarget::OneEnemy), nullptr) << "a second touch clears";
  EXPECT_EQ(touch(ally, SkillTarget::OneAlly), ally);
  EXPECT_EQ(touch(enemy, SkillTarget::AllEnemies), ally) << "no choice for a whole side";
  const engine::Vec2 at = enemy->getPosition();
  // The box reaches 20 to either side, so 21 is just outside, and the ally chosen earlier remains.
  manager()->setTargetActor({at.x + 21.0f, at.y + 30.0f}, SkillTarget::RandomFighter);
  EXPECT_EQ(manager()->getTargetActor(), ally) << "outside the 40 x 40 box";
  giveBuff(provoker, BuffId::Provoke, 1);
  EXPECT_EQ(touch(enemy, SkillTarget::OneEnemy), ally) << "provoked: only the provoker";
  EXPECT_EQ(touch(provoker, SkillTarget::OneEnemy), provoker);
  // Kind 0 drops the choice, whereas the touch outside the box above kept it.
  manager()->setTargetActor({0.0f, 0.0f}, 0);
  EXPECT_EQ(manager()->getTargetActor(), nullptr);
}

TEST_F(TargetingTest, MarksShowWhatTheChosenSkillReaches) {
  // Both rows must exist before the caster is made with them, since the marks are asked for by
  // skill slot, 0 and 1.
  addSkill(skillRow(kSkill, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 0));
  addSkill(skillRow(kSkill + 1, SkillType::Heal, SkillGrade::Active, SkillTarget::Everyone, 0, 0));
  Actor* caster = addFriend(withSkills(block(kFire), kSkill, kSkill + 1), 4);
  Actor* ally = addFriend(block(kFire), 3);
  Actor* prey = addEnemy(block(kMechanic), 4);  // fire strong against it: "weak" (2)
  Actor* even = addEnemy(block(kLight), 3);     // "normal" (1)
  Actor* threat = addEnemy(block(kWater), 2);   // fire weak against it: "strong" (3)
  manager()->setActiveActor(caster);
  manager()->showTargetMark(0);
  // A mark of 0 means none. The other numbers show the matchup as seen by the caster, so they turn
  // round when the caster's element does.
  EXPECT_EQ(caster->getTargetMark(), 0);
  EXPECT_EQ(prey->getTargetMark(), 2);
  EXPECT_EQ(even->getTargetMark(), 1);
  EXPECT_EQ(threat->getTargetMark(), 3);
  giveBuff(even, BuffId::Provoke, 1);
  manager()->showTargetMark(0);
  // Showing the marks again also clears those that no longer apply: with a provoker present, the
  // other enemies lose theirs.
  EXPECT_EQ(prey->getTargetMark(), 0);
  EXPECT_EQ(even->getTargetMark(), 1);
  manager()->showTargetMark(1);
  // Fire against fire is even and would give 1, so an ally's mark does not come from the elements.
  EXPECT_EQ(ally->getTargetMark(), 2);
  EXPECT_EQ(threat->getTargetMark(), 3) << "every fighter: provoke plays no part";
  manager()->hideTargetMark();
  EXPECT_EQ(ally->getTargetMark(), 0);
  EXPECT_EQ(threat->getTargetMark(), 0);
}

}  // namespace
}  // namespace battletest
