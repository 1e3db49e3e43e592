/*
 * Follows a buff through its life: created or refused, shown by icon, effect and text, applied at
 * turn start, counted down at turn end, and removed by replacement, cleansing or death.
 * Buff::create does the making and the owner's buff manager holds the result, so tests create
 * through the first and look at the second. Tests use giveBuff when only the skill's grade matters
 * and call Buff::create directly when the caster, the skill row or the return value does.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/BattleIds.h"
#include "battle/Buff.h"

namespace battletest {
namespace {

constexpr int kBattleStartPassive = 50;
constexpr int kSelfBuff = 51;

class BuffTest : public BattleTest {
 protected:
  void SetUp() override {
    // Must come first: it empties the skill list and loads the base rows, which the two skills
    // below are added to.
    BattleTest::SetUp();
    Json::Value passive = skillRow(kBattleStartPassive, SkillType::Buff, SkillGrade::Passive,
                                   SkillTarget::Caster, 0, 0, {35, 10, 0, 5});
    passive["PassiveTrigger"] = PassiveTrigger::BattleStart;
    addSkill(passive);
    addSkill(skillRow(kSelfBuff, SkillType::Buff, SkillGrade::Active, SkillTarget::Caster, 0, 2,
                      {27, 20, 0, 2}));
  }
  // Gives 0 when the buff has no icon at all, so a missing icon and an empty count read alike.
  int iconCount(const Actor* actor, int buffId) const {
    for (const Actor::BuffIcon& icon : actor->getBuffIcons()) {
      if (icon.buffId == buffId) return icon.count;
    }
    return 0;
  }
};

TEST_F(BuffTest, ANonStackingBuffReplacesTheFirstNonStackingOneOfItsId) {
  Actor* actor = addFriend(block(kFire));
  giveBuff(actor, BuffId::AttackUp, 10, 0, 3, false);
  giveBuff(actor, BuffId::AttackUp, 20, 0, 3, true);
  ASSERT_EQ(iconCount(actor, BuffId::AttackUp), 2);
  // Replaces the 10, passing over the stacking 20. The new buff goes to the end, which leaves 20,
  // 30.
  giveBuff(actor, BuffId::AttackUp, 30, 0, 3, false);
  std::vector<Buff*> attackUps = actor->getBuffManager().getBuff(BuffId::AttackUp);
  ASSERT_EQ(attackUps.size(), 2u);
  EXPECT_EQ(attackUps[0]->effectValue, 20) << "the stacking one stays, first in order";
  EXPECT_EQ(attackUps[1]->effectValue, 30);
  EXPECT_EQ(iconCount(actor, BuffId::AttackUp), 2);
  // Both stack on the attack in creation order: 100 x 1.2 x 1.3.
  EXPECT_EQ(actor->getAtk(nullptr), 156);
}

TEST_F(BuffTest, BuffsCountDownAtTheirOwnersTurnEnd) {
  Actor* caster = addFriend(withSkills(block(kFire), kSelfBuff));
  Actor* enemy = addEnemy(block(kWater));
  const skillData* selfBuff = caster->getSkills()[0]->getSkillRow();
  // A self-buff of an active skill also covers the rest of the caster's turn.
  ASSERT_TRUE(Buff::create(BuffId::AttackUp, caster, caster, selfBuff, {27, 20, 0, 2}, false));
  ASSERT_TRUE(Buff::create(BuffId::AttackDown, caster, enemy, selfBuff, {29, 20, 0, 2}, false));
  EXPECT_EQ(caster->getBuffManager().firstBuff(BuffId::AttackUp)->effectTurn, 3);
  // The caster's buff lasts 2 + 1 = 3 turn ends and the enemy's 2, so the caster's is gone after
  // the third and the enemy's after the second.
  for (int turnEnd = 1; turnEnd <= 3; ++turnEnd) {
    caster->getBuffManager().turnEnd();
    enemy->getBuffManager().turnEnd();
    EXPECT_EQ(caster->getBuffManager().hasBuff(BuffId::AttackUp), turnEnd < 3) << turnEnd;
    EXPECT_EQ(enemy->getBuffManager().hasBuff(BuffId::AttackDown), turnEnd < 2) << turnEnd;
  }
  EXPECT_EQ(iconCount(caster, BuffId::AttackUp), 0);
}

TEST_F(BuffTest, PoisonAtTurnStartCanKillBeforeTheOtherBuffsTick) {
  Actor* victim = addFriend(withSkills(block(kFire, 1000), kStrike));
  addEnemy(block(kWater));
  // The amount is a loss: 1000 - 960 leaves 40 HP, less than the poison's 50. Had the heal run
  // before the poison, the fighter would have survived.
  victim->setHp(ChangeHpInfo(960, ChangeHpInfo::Even, ChangeHpInfo::Normal));
  giveBuff(victim, BuffId::Poisoned, 50);
  giveBuff(victim, BuffId::Heal, 100);
  // False tells the caller that the fighter cannot act, and the turn is not counted.
  EXPECT_FALSE(victim->turnStart(true));
  EXPECT_FALSE(victim->isAlive());
  EXPECT_EQ(context->getSkillTotalCount(), 0) << "no turn taken";
  EXPECT_EQ(victim->getStateTexts().back(), "poisoned");

  // A survivor takes the poison straight, past its damage-down buff, then heals.
  Actor* survivor = addFriend(block(kFire, 1000), 3);
  giveBuff(survivor, BuffId::DamageDown, 90);
  giveBuff(survivor, BuffId::DamageDot, 100);
  giveBuff(survivor, BuffId::Heal, 5);
  // The full 100 comes off, leaving 900, and the heal returns 5 percent of the maximum 1000, so
  // 900 + 50 = 950. Had the damage-down buff cut the loss, the HP would end higher.
  survivor->getBuffManager().turnStart();
  EXPECT_EQ(survivor->getHp(), 950);
}

TEST_F(BuffTest, ImmunityByLeaderForceAndByImmunityBuffs) {
  struct Case {
    const char* name;
    int effectType;
    int value;
    int buffId;
    long roll;
    bool immune;
  };
  // Type 43 holds the one buff id it blocks in its value, while 44 and 66 hold a percent chance
  // there. A roll below the value blocks: with 50, a roll of 49 is immune and 50 is not.
  const Case cases[] = {
      {"to one id", 43, BuffId::Mez, BuffId::Mez, 0, true},
      {"to another id", 43, BuffId::Mez, BuffId::Paralyze, 0, false},
      {"any buff by chance", 44, 50, BuffId::AttackUp, 49, true},
      {"any buff, the roll fails", 44, 50, BuffId::AttackUp, 50, false},
      {"debuffs by chance", 66, 100, BuffId::Paralyze, 0, true},
      {"never a buff by 66", 66, 100, BuffId::AttackUp, 0, false},
  };
  for (const Case& c : cases) {
    Actor* owner = addFriend(block(kFire));
    ASSERT_TRUE(Buff::create(BuffId::Immunity, nullptr, owner, nullptr,
                             {c.effectType, c.value, 0, 3}, false));
    // Seeded after the immunity buff is made and right before the buff under test, so that buff
    // gets the chosen roll.
    nextRollIs(static_cast<int>(c.roll));
    const bool made = Buff::create(c.buffId, nullptr, owner, nullptr, {0, 10, 0, 3}, false);
    EXPECT_EQ(made, !c.immune) << c.name;
    // A new battle removes the owner with its immunity, which would otherwise carry over into the
    // next case.
    startBattle(BattleSetup());
  }
  MonCreateData leader = block(kFire);
  // Leader force 2005 blocks the single buff id in its value: poison is refused, while DamageDot,
  // another id, is still made.
  leader.leaderForce[1] = {2005, BuffId::Poisoned, 0, 0};
  Actor* owner = addFriend(leader);
  EXPECT_FALSE(Buff::create(BuffId::Poisoned, nullptr, owner, nullptr, {0, 10, 0, 3}, false));
  EXPECT_TRUE(Buff::create(BuffId::DamageDot, nullptr, owner, nullptr, {0, 10, 0, 3}, false));
}

TEST_F(BuffTest, BattleStartBuffsShowNothingAndOutliveDeath) {
  Actor* actor = addFriend(withSkills(block(kFire), 0, 0, kBattleStartPassive));
  // Empty skill slots yield no skill object, so the passive from the third slot is the first in
  // the list.
  const skillData* passive = actor->getSkills()[0]->getSkillRow();
  ASSERT_TRUE(Buff::create(BuffId::DamageDown, actor, actor, passive, {35, 10, 0, 5}, false));
  giveBuff(actor, BuffId::AttackUp, 10, 0, 3, false, 1);
  giveBuff(actor, BuffId::Paralyze, 10, 0, 3, false, 2);
  EXPECT_EQ(iconCount(actor, BuffId::DamageDown), 0);
  EXPECT_EQ(actor->getBuffEffect(BuffId::DamageDown), nullptr);
  // The battle start buff was made first but queued no text, so the front one belongs to the
  // attack buff.
  EXPECT_EQ(actor->getStateTexts().front(), "atkup");

  // 5000 against 1000 HP kills. Death takes the buffs of grades 1 and 2 and leaves only the battle
  // start one.
  actor->attacked(addEnemy(block(kWater)), ChangeHpInfo(5000, 0, 0));
  ASSERT_FALSE(actor->isAlive());
  EXPECT_EQ(actor->getBuffManager().size(), 1);
  EXPECT_TRUE(actor->getBuffManager().hasBuff(BuffId::DamageDown));
  EXPECT_EQ(iconCount(actor, BuffId::AttackUp), 0);
  EXPECT_EQ(iconCount(actor, BuffId::Paralyze), 0);
}

TEST_F(BuffTest, CleansingTakesActiveAndPassiveBuffsUpToACount) {
  Actor* actor = addFriend(block(kFire));
  giveBuff(actor, BuffId::AttackUp, 10, 0, 3, true, 1);
  giveBuff(actor, BuffId::SpeedUp, 10, 0, 3, true, 2);
  giveBuff(actor, BuffId::Bless, 10, 0, 3, true, 1);
  giveBuff(actor, BuffId::Poisoned, 10, 0, 3, true, 1);
  // Made with no skill row, unlike the four above, so it has no grade for cleansing to go by.
  ASSERT_TRUE(Buff::create(BuffId::Counter, nullptr, actor, nullptr, {0, 10, 0, 3}, false));
  // True picks the helpful buffs, taken in creation order up to the count: attack and speed go
  // although their grades differ, and bless is the third.
  actor->getBuffManager().eraseBuff(true, 2);
  EXPECT_FALSE(actor->getBuffManager().hasBuff(BuffId::AttackUp));
  EXPECT_FALSE(actor->getBuffManager().hasBuff(BuffId::SpeedUp));
  EXPECT_TRUE(actor->getBuffManager().hasBuff(BuffId::Bless));
  // A count of 0 means no limit, so bless goes too. The poison is left for the call with false.
  actor->getBuffManager().eraseBuff(true, 0);
  EXPECT_TRUE(actor->getBuffManager().hasBuff(BuffId::Counter)) << "no skill row: never cleansed";
  EXPECT_TRUE(actor->getBuffManager().isHaveDeBuff());
  EXPECT_EQ(actor->getBuffManager().getBuffCount(true), 1);
  actor->getBuffManager().eraseBuff(false, 0);
  EXPECT_FALSE(actor->getBuffManager().isHaveDeBuff());
}

TEST_F(BuffTest, StateTextsAppearHalfASecondApartCriticalFirst) {
  Actor* actor = addFriend(block(kFire));
  giveBuff(actor, BuffId::Provoke, 1);
  // Registered after the provoke text, yet shown before it.
  actor->regCri_MissText(true);
  actor->playBuffText();
  // No time has passed since the first text, so this call shows nothing and the waiting text stays
  // queued.
  actor->playBuffText();
  EXPECT_EQ(presentation.textsShown, std::vector<std::string>{"critical"});
  clock.advance(0.49);
  actor->playBuffText();
  EXPECT_EQ(presentation.textsShown.size(), 1u);
  // Brings the wait to 0.49 + 0.01 = 0.5 s, where the next text may appear.
  clock.advance(0.01);
  actor->playBuffText();
  EXPECT_EQ(presentation.textsShown, (std::vector<std::string>{"critical", "provoke"}));
}

TEST_F(BuffTest, EffectsAndIconsFollowTheBuffTables) {
  Actor* actor = addFriend(block(kFire));
  giveBuff(actor, BuffId::Evasion, 10);
  const SkillEffectSkeleton* evasion = actor->getBuffEffect(BuffId::Evasion);
  ASSERT_NE(evasion, nullptr);
  EXPECT_EQ(evasion->getEffectId(), 111);
  EXPECT_TRUE(actor->getBuffIcons().empty()) << "evasion has no state text";
  EXPECT_TRUE(actor->getStateTexts().empty());

  giveBuff(actor, BuffId::Heal, 10, 0, 3, true);
  giveBuff(actor, BuffId::Heal, 10, 0, 3, true);
  const SkillEffectSkeleton* heal = actor->getBuffEffect(BuffId::Heal);
  ASSERT_NE(heal, nullptr);
  // The tag is the number of buffs sharing the effect minus one: -1 for none, 0 for one, 1 for
  // two.
  EXPECT_EQ(heal->getTag(), 1) << "two buffs share it, counted from -1";
  EXPECT_TRUE(heal->isVisible());
  // Erasing by id removes both heals at once. The effect object is hidden but kept, so the pointer
  // can still be read.
  actor->getBuffManager().eraseBuff(BuffId::Heal);
  EXPECT_EQ(heal->getTag(), -1);
  EXPECT_FALSE(heal->isVisible());

  struct Case {
    int buffId;
    int effectId;
    const char* text;
  };
  // An effect id of 0 means no effect and an empty text means no state text; a buff can have one
  // without the other, as 26 does.
  const Case cases[] = {{1, 28, "heal"},      {2, 31, "hpsteel"},    {3, 0, ""},
                        {26, 111, ""},        {27, 117, "accuracy"}, {28, 118, "doublecritical"},
                        {29, 34, "paralyze"}, {38, 0, ""},           {39, 32, "dmgup"},
                        {43, 0, ""},          {44, 0, ""},           {0, 0, ""}};
  for (const Case& c : cases) {
    // The name reads the other way round, but the function takes a buff id and returns an effect
    // id.
    EXPECT_EQ(Buff::getEffectID2BuffID(c.buffId), c.effectId) << c.buffId;
    EXPECT_EQ(Buff::getStateTextBuffID(c.buffId), c.text) << c.buffId;
  }
}

TEST_F(BuffTest, ABuffOnAFallenFighterIsDiscarded) {
  Actor* actor = addFriend(block(kFire));
  actor->attacked(addEnemy(block(kWater)), ChangeHpInfo(5000, 0, 0));
  // True here does not mean that the fighter holds the buff: the call succeeds and the manager
  // stays empty. False is kept for refusals such as the unknown skill id below.
  EXPECT_TRUE(Buff::create(BuffId::AttackUp, nullptr, actor, nullptr, {0, 10, 0, 3}, false));
  EXPECT_EQ(actor->getBuffManager().size(), 0);
  EXPECT_FALSE(Buff::create(BuffId::AttackUp, nullptr, actor, 999, {0, 10, 0, 3}, false))
      << "an unknown skill id";
}

}  // namespace
}  // namespace battletest
