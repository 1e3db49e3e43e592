/*
 * Follows a skill from its use to the moment it hands the battle tick back, and checks the effects
 * it shows on the way. Time is a clock that the tests move by hand, so a delay is checked just
 * before and just after it is due. Using a skill starts its action, the action may queue later
 * applications, and the tick returns once strikes, applications and effects are all done. The
 * later cases look at where effects appear, which ids play and how effect objects are made and
 * reused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattleTest.h"
#include "battle/BattleIds.h"
#include "core/DataSheet.h"

namespace battletest {
namespace {

constexpr int kRootHit = 98;

// A skill that lands one second after its impact, as the staged skills do.
class DelayedSkill : public SkillObject {
 public:
  bool onAction() override {
    // Queues the landing instead of applying it at once, which leaves the use open after the
    // action itself has returned.
    regDelayAttak(1.0f);
    return true;
  }
};

class SkillObjectTest : public BattleTest {};

TEST_F(SkillObjectTest, AUseEndsOnceEffectsAndDelayedApplicationsAreDone) {
  Actor* owner = addFriend(block(kFire));
  Actor* target = addEnemy(block(kFire));
  DelayedSkill skill;
  ASSERT_TRUE(skill.initSkillObject(owner, {kStrike, 1}));
  ASSERT_TRUE(skill.setTargetActors(target));
  skill.setAttackInfo(0, 100.0f);
  // The tick is switched off first, so finding it on later proves that the end of the skill
  // switched it on.
  context->setTickOff();
  skill.useSkill();
  EXPECT_EQ(skill.getPendingDelayedAttacks(), 1);
  // The clock stops at 0.95 s and then at 1.05 s, on either side of the landing at 1.0 s. The hit
  // effect then runs to about 1.5 s, so the last step to 1.65 s is past the end of the use.
  clock.advance(0.95);
  EXPECT_FALSE(context->isTickOn()) << "an application is still due";
  EXPECT_EQ(target->getHp(), 1000);
  clock.advance(0.1);
  EXPECT_EQ(target->getHp(), 900);
  EXPECT_EQ(skill.getPendingDelayedAttacks(), 0);
  EXPECT_FALSE(context->isTickOn()) << "the hit effect plays for 0.5 s";
  ASSERT_NE(skill.getHitEffect(0), nullptr);
  EXPECT_TRUE(skill.getHitEffect(0)->isVisible());
  clock.advance(0.6);
  EXPECT_TRUE(context->isTickOn());
  // The targets are dropped at the end, so the next use cannot act on this one's.
  EXPECT_TRUE(skill.getTargets().empty());
}

TEST_F(SkillObjectTest, TheUseWaitsForItsLastStrike) {
  Actor* owner = addFriend(withSkills(block(kFire), kStrike));
  Actor* target = addEnemy(block(kFire));
  SkillObject* skill = owner->getSkills()[0].get();
  ASSERT_TRUE(skill->setTargetActors(target));
  skill->setAttackInfo(2, 100.0f);
  context->setTickOff();
  skill->useSkill();
  // Two seconds are well beyond the effects of a single strike, so what still holds the tick back
  // is the strike count.
  clock.advance(2.0);
  EXPECT_FALSE(context->isTickOn()) << "one strike to come";
  skill->setStrikesLeft(0);
  // Nothing calls the skill again after the count reaches 0: it notices by itself within these 0.2
  // s.
  clock.advance(0.2);
  EXPECT_TRUE(context->isTickOn());
}

TEST_F(SkillObjectTest, EffectsPlayAtTheirBones) {
  Json::Value row = skillRow(kRootHit, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy,
                             0, 0, {1, 10, 0, 0});
  // This skill names the effect that plays at the root, while kStrike keeps its own hit effect, so
  // the two can be compared on the same target.
  row["attackedEffect"] = SkillObject::kRootHitEffect;
  addSkill(row);
  Json::Value effects(Json::arrayValue);
  // An effect id without a row yields no effect object, so the rows are loaded before the battle
  // and before the fighters whose skills look them up.
  for (int id : {1, 102, 201, 202, 203, SkillObject::kRootHitEffect}) {
    Json::Value effect;
    effect["effect_id"] = id;
    effect["use1"] = 1;
    effects.append(effect);
  }
  ASSERT_TRUE(DataSheet::getInstance()->DataLoadSkillSkeletonInfo(&effects));
  startBattle(BattleSetup());
  Actor* owner = addEnemy(withSkills(block(kFire), kStrike, kRootHit));
  Actor* target = addFriend(block(kFire));
  const engine::Vec2 at = target->getPosition();
  // The null presentation puts "hiteff" 30 above the root.
  SkillObject* plain = owner->getSkills()[0].get();
  plain->playAttackedEffect(target);
  EXPECT_EQ(plain->getHitEffect(0)->getPosition(), at + engine::Vec2(0, 30));
  SkillObject* rooted = owner->getSkills()[1].get();
  rooted->playAttackedEffect(target);
  EXPECT_EQ(rooted->getHitEffect(0)->getPosition(), at);
  plain->playReadyEffect();
  // The order is the order of the calls above: the plain hit, the root hit, and then two effects
  // for the single ready call.
  EXPECT_EQ(presentation.effectsPlayed, (std::vector<int>{203, 108, 201, 1}));
}

TEST_F(SkillObjectTest, SingleTargetSkillsMakeOnePairOfEffectsAndAddMoreWhenBusy) {
  addSkill(skillRow(kRootHit, SkillType::Attack, SkillGrade::Active, SkillTarget::AllEnemies, 0, 0,
                    {1, 10, 0, 0}));
  Actor* owner = addFriend(withSkills(block(kFire), kStrike, kRootHit));
  SkillObject* single = owner->getSkills()[0].get();
  SkillObject* wide = owner->getSkills()[1].get();
  EXPECT_NE(single->getHitEffect(0), nullptr);
  // A skill for one target starts with one hit effect, while a skill for a whole side has every
  // slot filled from the start.
  EXPECT_EQ(single->getHitEffect(1), nullptr);
  EXPECT_NE(wide->getHitEffect(SkillObject::kEffectSlots - 1), nullptr);
  std::vector<Actor*> targets;
  for (int slot = 4; slot >= 0; --slot) targets.push_back(addEnemy(block(kFire), slot));
  // The clock does not move between these calls, so the effects already started are still busy and
  // each further target needs a new one. Five targets fill slots 0 to 4 and leave slot 5 empty.
  for (Actor* target : targets) single->playAttackedEffect(target);
  EXPECT_NE(single->getHitEffect(4), nullptr) << "one effect for each target hit at once";
  EXPECT_EQ(single->getHitEffect(5), nullptr);
}

TEST_F(SkillObjectTest, EffectSlotsAreMadeOnFirstUseInTheOrderHeldOnesWouldServe) {
  constexpr int kShot = 201;
  Actor* owner = addFriend(block(kFire));
  DelayedSkill skill;
  ASSERT_TRUE(skill.initSkillObject(owner, {kStrike, 1}));
  // Two slots are held, meaning promised but not yet built. peek looks without building, while
  // idle builds a held slot when it needs one.
  SkillEffectSlots held;
  held.setUp(*context, skill, *owner, kShot, 2);
  EXPECT_EQ(held.peek(0), nullptr) << "nothing made before it is asked for";
  // A slot beyond the held ones made first does not jump the queue: the held
  // slot 0 serves first, as when it was made at the start.
  SkillEffectSkeleton* far = held.make(5, kShot);
  ASSERT_NE(far, nullptr);
  SkillEffectSkeleton* first = held.idle(kShot);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, held.peek(0));
  // Playing the effect makes it busy, which forces the next request on to slot 1.
  first->playEffect(false, 0.0f);
  EXPECT_TRUE(held.anyPlaying());
  SkillEffectSkeleton* second = held.idle(kShot);
  EXPECT_EQ(second, held.peek(1));
  second->playEffect(false, 0.0f);
  EXPECT_EQ(held.idle(kShot), far) << "then the made one that is idle";
  EXPECT_EQ(held.at(2), nullptr) << "a slot neither held nor made";
  // kCount is one past the last slot, and the lookup answers null instead of reading beyond the
  // end.
  EXPECT_EQ(held.at(SkillEffectSlots::kCount), nullptr);

  SkillEffectSlots missing;
  missing.setUp(*context, skill, *owner, 999, 2);
  EXPECT_EQ(missing.at(0), nullptr) << "an effect id without a row holds nothing";
  EXPECT_EQ(missing.idle(999), nullptr);
  EXPECT_FALSE(missing.anyPlaying());
}

}  // namespace
}  // namespace battletest
