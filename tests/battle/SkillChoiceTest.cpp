/*
 * Checks how a fighter picks between its two active skills and when a heal counts as worthwhile.
 * The first test is a table: for each case, choose() adds the skill rows, sets up a caster, two
 * allies and an enemy, brings the field into the wanted state, sets the charging turns and asks
 * selectskillAI for a slot. The second test puts its questions straight to checkActorHealAI.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

constexpr int kFirst = 60;
constexpr int kSecond = 61;
constexpr int kNone = -1;  // no row for the slot

struct SkillKind {
  int type;
  int target;
  int turn;
};

// What the field shows the caster's camp.
enum Field { Healthy, OneAllyLow, TwoAlliesLow, CasterAtHalf, AllyDead, AllyDebuffed };

struct Case {
  const char* name;
  SkillKind first;
  SkillKind second;
  int turnsLeft1;
  int turnsLeft2;
  Field field;
  // The slot selectskillAI has to return: 0 for the first skill, 1 for the second, -1 when neither
  // can be used.
  int choice;
};

constexpr SkillKind kAttack{SkillType::Attack, SkillTarget::OneEnemy, 0};
constexpr SkillKind kAttackTurn3{SkillType::Attack, SkillTarget::OneEnemy, 3};
constexpr SkillKind kHealOne{SkillType::Heal, SkillTarget::OneAlly, 2};
constexpr SkillKind kHealAll{SkillType::Heal, SkillTarget::AllAllies, 2};
constexpr SkillKind kHealSelf{SkillType::Heal, SkillTarget::Caster, 2};
constexpr SkillKind kRevive{SkillType::Revive, SkillTarget::OneAlly, 4};
constexpr SkillKind kRestore{SkillType::Restore, SkillTarget::OneAlly, 2};
constexpr SkillKind kBuff{SkillType::Buff, SkillTarget::Caster, 2};
constexpr SkillKind kDebuff{SkillType::Debuff, SkillTarget::OneEnemy, 2};
constexpr SkillKind kMissing{kNone, 0, 0};

class SkillChoiceTest : public BattleTest {
 protected:
  void addKind(int id, const SkillKind& kind) {
    if (kind.type != kNone)
      addSkill(skillRow(id, kind.type, SkillGrade::Active, kind.target, 0, kind.turn));
  }
  int choose(const Case& c) {
    addKind(kFirst, c.first);
    addKind(kSecond, c.second);
    // A slot of a missing kind gets id 99, which this test adds no row for. Pointing it at 60 or
    // 61 could find a row added by an earlier case.
    Actor* caster = addFriend(withSkills(block(kFire, 1000), c.first.type == kNone ? 99 : kFirst,
                                         c.second.type == kNone ? 99 : kSecond));
    Actor* ally = addFriend(block(kWater, 1000), 3);
    Actor* other = addFriend(block(kWater, 1000), 2);
    Actor* enemy = addEnemy(block(kDark));
    switch (c.field) {
      case Healthy:
        break;
      case OneAllyLow:
        // The amount is damage, not the new value: 600 off 1000 leaves 400, below half. For the
        // second low ally, 501 leaves 499, just under the line.
        ally->setHp(ChangeHpInfo(600, 0, 0));
        break;
      case TwoAlliesLow:
        ally->setHp(ChangeHpInfo(600, 0, 0));
        other->setHp(ChangeHpInfo(501, 0, 0));
        break;
      case CasterAtHalf:
        caster->setHp(ChangeHpInfo(500, 0, 0));
        break;
      case AllyDead:
        ally->attacked(enemy, ChangeHpInfo(5000, 0, 0));
        break;
      case AllyDebuffed:
        giveBuff(ally, BuffId::AttackDown, 10);
        break;
    }
    caster->setActive1SkillRemainTurn(c.turnsLeft1);
    caster->setActive2SkillRemainTurn(c.turnsLeft2);
    return caster->selectskillAI();
  }
};

TEST_F(SkillChoiceTest, TheTenRulesInOrder) {
  // Several neighbouring rows differ in one thing, so a change of choice shows its cause: a revive
  // loses to an attack unless an ally is dead, and a heal of all loses to a buff with one ally low
  // but wins with two. When revive and restore both have nothing to do, the first slot is taken.
  const Case cases[] = {
      {"no rows", kMissing, kMissing, 0, 0, Healthy, -1},
      {"only the second has a row", kMissing, kAttack, 0, 0, Healthy, 1},
      {"only the first has a row", kAttack, kMissing, 0, 0, Healthy, 0},
      {"both charging", kAttack, kAttack, 1, 2, Healthy, -1},
      {"first charging, types unseen", kHealOne, kAttack, 1, 0, Healthy, 1},
      {"second charging", kBuff, kHealOne, 0, 2, OneAllyLow, 0},
      {"same type: longer turn", kAttack, kAttackTurn3, 0, 0, Healthy, 1},
      {"same type: longer turn first", kAttackTurn3, kAttack, 0, 0, Healthy, 0},
      {"same type and turn: the second", kAttack, kAttack, 0, 0, Healthy, 1},
      {"revive with an ally dead", kRevive, kAttack, 0, 0, AllyDead, 0},
      {"revive with nobody dead", kRevive, kAttack, 0, 0, Healthy, 1},
      {"heal of one ally, nobody low", kHealOne, kAttack, 0, 0, Healthy, 1},
      {"heal of one ally, one low", kHealOne, kAttack, 0, 0, OneAllyLow, 0},
      {"heal of all, one low", kBuff, kHealAll, 0, 0, OneAllyLow, 0},
      {"heal of all, two low", kBuff, kHealAll, 0, 0, TwoAlliesLow, 1},
      {"self heal at exactly half", kBuff, kHealSelf, 0, 0, CasterAtHalf, 1},
      {"restore with a debuffed ally", kAttack, kRestore, 0, 0, AllyDebuffed, 1},
      {"restore with no debuff", kAttack, kRestore, 0, 0, Healthy, 0},
      {"buff before attack", kAttack, kBuff, 0, 0, Healthy, 1},
      {"buff before debuff", kDebuff, kBuff, 0, 0, Healthy, 1},
      {"debuff before attack", kDebuff, kAttack, 0, 0, Healthy, 0},
      {"revive and restore with nothing to do", kRevive, kRestore, 0, 0, Healthy, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose(c), c.choice) << c.name;
    // Starts a new battle for the next case; otherwise the hurt, debuffed or dead fighters of this
    // one would still be on the field.
    startBattle(BattleSetup());
  }
}

TEST_F(SkillChoiceTest, HealWorthIsJudgedOnLivingFightersAtHalfOrBelow) {
  Actor* caster = addFriend(block(kFire, 1000));
  Actor* ally = addFriend(block(kFire, 1000), 3);
  const int camp = eActorCamp_Friend;
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::OneAlly, caster));
  // Damage of 500 leaves exactly half of 1000, which already counts as low.
  ally->setHp(ChangeHpInfo(500, 0, 0));
  EXPECT_TRUE(manager()->checkActorHealAI(camp, SkillTarget::OneAlly, caster));
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::AllAllies, caster));
  // A self heal is judged by the caster's own health, which is full here, and not by the ally's.
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::Caster, caster));
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::Caster, nullptr));
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::AllEnemies, caster));
  // With no health left the ally is below half as well, so the answer turns on its being dead.
  ally->attacked(addEnemy(block(kWater)), ChangeHpInfo(5000, 0, 0));
  EXPECT_FALSE(manager()->checkActorHealAI(camp, SkillTarget::OneAlly, caster))
      << "the fallen do not count";
}

}  // namespace
}  // namespace battletest
