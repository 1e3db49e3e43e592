// What the shown battle shows of its fighters and effects: the skeleton's lengths
// and bones where the art exists, the measuring of the pieces, the HP frame's place,
// marks, gauges, the drop reveal, and the effect views.
#include <cmath>

#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/SceneBattlePresentation.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"

namespace scenetest {
namespace {

constexpr int kDynamo = 103;  // the helping friend and the boss

// A skeleton 625 wide: at the friend's loading scale (0.8 x 0.9 x 0.2) it is 90 wide,
// at the boss's (x 1.5) 135.
const char* const kWideSkeleton = R"({
  "skeleton": {"x": -312.5, "y": 0, "width": 625, "height": 500},
  "bones": [{"name": "root"}, {"name": "hpspot", "parent": "root", "y": 450},
            {"name": "hiteff", "parent": "root", "x": 50, "y": 200}],
  "animations": {"idle1": {"events": [{"time": 1.0, "name": "end"}]},
                 "attack1a": {"events": [{"time": 0.25, "name": "swing"}]},
                 "die": {"events": [{"time": 0.8, "name": "fall"}]}}
})";

// Gives monster 103 its skeleton and effect files, so that one battle holds fighters with art
// (103, on both sides) next to a party member without any. The tests can then compare answers read
// from files with the fixed fallback ones.
class SceneDisplayTest : public SceneTest {
 protected:
  // The files are written before a test body starts its battle, so the fighters and effects made
  // by that battle find them in place.
  void SetUp() override {
    SceneTest::SetUp();
    assets_.write("mon_dynamo.json", kWideSkeleton);
    packageFixture("mon_dynamo.atlas", "skeletons/fighter.atlas");
    packageFixture("eff_shot_fire.json", "skeletons/effect.json");
    packageFixture("eff_shot_fire.atlas", "skeletons/effect.atlas");
  }
  // Starts an automatic battle and runs it until the turn loop ticks, for at most 10 seconds.
  // EXPECT is used because ASSERT cannot return out of a method with a result, so after a timeout
  // the test still goes on with the scene.
  Scene_Game* readyBattle() {
    Scene_Game* scene = startBattle(true);
    EXPECT_TRUE(runUntil([scene] { return scene->getBattleContext()->isTickOn(); }, 10.0));
    return scene;
  }
  // The camp has to be compared as well as the id, because monster 103 fights on both sides. The
  // result is null when nobody matches, and the pointer stays owned by ActorManager.
  static Actor* fighterOf(int camp) {
    for (const auto& actor : ActorManager::getInstance()->getActors()) {
      if (actor->getCamp() == camp && actor->getID() == kDynamo) return actor.get();
    }
    return nullptr;
  }
  FighterView* viewOf(const Actor& actor) const {
    return scene_->getPresentation()->getFighterView(actor);
  }
};

TEST_F(SceneDisplayTest, FightersWithArtAnswerFromTheirSkeletonsAndTheRestNominally) {
  Scene_Game* scene = readyBattle();
  SceneBattlePresentation* presentation = scene->getPresentation();
  Actor* dynamo = fighterOf(eActorCamp_Friend);
  ASSERT_NE(dynamo, nullptr);
  EXPECT_TRUE(viewOf(*dynamo)->hasArt());
  // The length comes from the latest key of the animation, and here that is the "swing" event at
  // 0.25 s, the only one in "attack1a".
  EXPECT_FLOAT_EQ(presentation->animationLength(*dynamo, FighterAnimation::Attack1a), 0.25f);
  EXPECT_FLOAT_EQ(presentation->animationLength(*dynamo, FighterAnimation::Hitback), 0.0f)
      << "an animation the art lacks";
  // The bone's place is scaled like the skeleton: 0.8 x 0.9 x 0.2 = 0.144, so (50, 200) becomes
  // (7.2, 28.8).
  const engine::Vec2 hit = presentation->boneOffset(*dynamo, "hiteff");
  EXPECT_NEAR(hit.x, 50 * 0.144f, 1e-3);
  EXPECT_NEAR(hit.y, 200 * 0.144f, 1e-3);
  EXPECT_NEAR(presentation->skeletonSize(*dynamo).width, 90.0f, 1e-3);

  // The party's own monster has no art: the headless runner's answers.
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    // Both fighters with this id have art, so only the party's own monster is left for the checks
    // below.
    if (actor->getID() == kDynamo) continue;
    EXPECT_FALSE(viewOf(*actor)->hasArt());
    // Without a skeleton the answers are fixed: 0.3 s for this attack and a point 30 above the
    // feet for the bone, whatever the monster.
    EXPECT_FLOAT_EQ(presentation->animationLength(*actor, FighterAnimation::Attack1a), 0.3f);
    EXPECT_EQ(presentation->boneOffset(*actor, "hiteff"), engine::Vec2(0.0f, 30.0f));
  }

  const auto& effects = DataSheet::getInstance()->m_skillEffectDataMap;
  EXPECT_FLOAT_EQ(presentation->effectAnimationLength(effects.at(502), 0), 0.6f)
      << "from the packaged effect";
  EXPECT_FLOAT_EQ(presentation->effectAnimationLength(effects.at(502), 1), 0.4f);
  // An unused slot answers 0, which differs from a slot in use whose files are absent: that one
  // gets the nominal 0.5 s checked below for row 505.
  EXPECT_FLOAT_EQ(presentation->effectAnimationLength(effects.at(502), 2), 0.0f)
      << "a slot not in use";
  EXPECT_FLOAT_EQ(presentation->effectAnimationLength(effects.at(505), 0), 0.5f)
      << "nominal without files";
}

TEST_F(SceneDisplayTest, TheMeasuredSkeletonSizesTheShadowAndPlacesTheHpFrame) {
  readyBattle();
  // The view measures its skeleton while frames run, not when the battle is built, so some frames
  // must pass before isMeasured can hold.
  engine::runFor(0.2, kFrame);
  const struct {
    int camp;
    float shadow;  // 90 wide: 1.25; 135 wide: 1.625
  } cases[] = {{eActorCamp_Friend, 1.25f}, {eActorCamp_Enemy, 1.625f}};
  for (const auto& c : cases) {
    Actor* dynamo = fighterOf(c.camp);
    ASSERT_NE(dynamo, nullptr);
    FighterView* view = viewOf(*dynamo);
    ASSERT_TRUE(view->isMeasured());
    // The shadow does not grow in proportion to the body: the boss is 1.5 times as wide as the
    // friend, but its shadow is only 1.3 times as large (1.625 against 1.25).
    EXPECT_NEAR(view->getShadow()->getScaleX(), c.shadow, 1e-4) << "camp " << c.camp;
    // The frame stands at the "hpspot" bone, kept below the top of the window.
    const engine::Vec2 at = dynamo->getPosition();
    // The enemy factor is the friend's 0.144 x 1.5 = 0.216, so the bone stands 64.8 above the
    // friend's position and 97.2 above the boss's.
    const float bone = 450 * (c.camp == eActorCamp_Enemy ? 0.216f : 0.144f);
    // The window is 480 x 640 / 960 = 320 high in these units. Half the frame and a gap of 27 come
    // off that, so a frame 40 high could have its middle at 273 at most.
    const float top =
        480.0f * 640.0f / 960.0f - view->getHpFrame()->getContentSize().height * 0.5f - 27.0f;
    // The lower of the two heights wins, so a tall fighter, or one standing far up the field, has
    // its frame held at the limit instead of at the bone.
    EXPECT_NEAR(view->getHpFrame()->getPositionY(), std::min(at.y + bone, top), 1e-3)
        << "camp " << c.camp;
    // A fighter lower on the screen is drawn in front of one higher up. The fraction of y is cut
    // off first: y = 120.7 gives 1000 - 120 = 880.
    EXPECT_EQ(view->getHpFrame()->getLocalZOrder(), 1000 - static_cast<int>(at.y));
  }
}

TEST_F(SceneDisplayTest, MarksGaugesAndTheTurnEffect) {
  readyBattle();
  Actor* enemy = fighterOf(eActorCamp_Enemy);
  Actor* friendly = fighterOf(eActorCamp_Friend);
  FighterView* enemyView = viewOf(*enemy);
  // The marks are switched on the Actor and read back from its FighterView, so each check also
  // covers the way from the fight to what is drawn.
  enemy->showSelectMark(true);
  EXPECT_FALSE(enemyView->getSelectEffect()->isShowing()) << "an enemy's turn effect never shows";
  friendly->showSelectMark(true);
  EXPECT_TRUE(viewOf(*friendly)->getSelectEffect()->isShowing());

  const struct {
    int mark;
    const char* skin;
  } marks[] = {{1, "normal"}, {2, "weak"}, {3, "strong"}};
  // The mark is not hidden between the rounds: each number must change the skin of a mark already
  // showing. Only 0, tested after the loop, hides the mark and the ring.
  for (const auto& m : marks) {
    enemy->showTargetMark(m.mark);
    EXPECT_TRUE(enemyView->getTargetMark()->isVisible());
    EXPECT_TRUE(enemyView->getSelectRing()->isVisible());
    EXPECT_EQ(enemyView->getTargetMark()->getSkin(), m.skin);
    EXPECT_EQ(enemyView->getTargetMark()->getCurrentAnimation(), "animation");
  }
  enemy->showTargetMark(0);
  EXPECT_FALSE(enemyView->getTargetMark()->isVisible());
  EXPECT_FALSE(enemyView->getSelectRing()->isVisible());

  enemy->setHp(ChangeHpInfo(enemy->getMaxHp() / 4, ChangeHpInfo::Plain, ChangeHpInfo::Normal));
  // The expected value is worked out from the hit points after the change, with a whole-number
  // division before the cast: 37 of 150 gives 3700 / 150 = 24, not 24.67.
  EXPECT_FLOAT_EQ(enemyView->getHpGauge()->getPercentage(),
                  static_cast<float>(enemy->getHp() * 100 / enemy->getMaxHp()));
  friendly->showBackGaugeBarEffect(true);
  FighterView* friendlyView = viewOf(*friendly);
  EXPECT_TRUE(friendlyView->getGaugeGlow(0)->isVisible());
  // The two glows share one switch but play different animations, so swapping their indices would
  // fail here.
  EXPECT_EQ(friendlyView->getGaugeGlow(0)->getCurrentAnimation(), "animation2");
  EXPECT_EQ(friendlyView->getGaugeGlow(1)->getCurrentAnimation(), "animation1");
  friendly->showBackGaugeBarEffect(false);
  EXPECT_FALSE(friendlyView->getGaugeGlow(0)->isVisible());
}

TEST_F(SceneDisplayTest, TheFallenCarrierRevealsItsCoinsOnItsFadingBody) {
  // readyBattle is not used, because the drop mark has to be seen at the very start, present but
  // fully transparent. Auto mode lets the fight run to its end without a player.
  Scene_Game* scene = startBattle(true);
  Actor* boss = fighterOf(eActorCamp_Enemy);
  ASSERT_NE(boss, nullptr);
  FighterView* view = viewOf(*boss);
  ASSERT_NE(view->getDropMark(), nullptr) << "the only member of the group carries the drops";
  EXPECT_EQ(view->getDropMark()->getTag(), FighterView::kCoinDrop);
  EXPECT_EQ(view->getDropMark()->getOpacity(), 0);
  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, 900.0));
  // A battle also ends when the party loses. This stops the test in that case, since the reveal
  // belongs to a fallen boss.
  ASSERT_FALSE(boss->isAlive());
  // "die" (0.8 s), then "coinstart" (the placeholder's length), then "coinstop" loops.
  engine::runFor(3.0, kFrame);
  EXPECT_EQ(view->getDropMark()->getCurrentAnimation(), "coinstop");
  EXPECT_EQ(view->getDropMark()->getOpacity(), 255);
  EXPECT_FALSE(view->getHpFrame()->isVisible());
}

TEST_F(SceneDisplayTest, EffectViewsShowWhatTheEffectsPlay) {
  Scene_Game* scene = readyBattle();
  Actor* dynamo = fighterOf(eActorCamp_Enemy);
  SkillObject* skill = nullptr;
  for (const auto& owned : dynamo->getSkills()) {
    // The skill is found by its effect row and not by its position in the list. Row 502 is the one
    // with two slots in use, which the checks on the slots need.
    if (owned->getSkillRow()->shotEffect == 502) skill = owned.get();
  }
  ASSERT_NE(skill, nullptr);
  const SkillEffectSkeleton* shot = skill->getShotEffect(0);
  ASSERT_NE(shot, nullptr);
  // getShotEffect hands out a const pointer while playEffect changes the effect, hence the cast.
  // The effect is played directly, so no turn has to come round first.
  const_cast<SkillEffectSkeleton*>(shot)->playEffect(false, 0.0f);
  SkillEffectView* view = scene->getPresentation()->getEffectView(*shot);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isShowing());
  ASSERT_NE(view->getAnimation(0), nullptr);
  ASSERT_NE(view->getAnimation(1), nullptr);
  EXPECT_EQ(view->getAnimation(2), nullptr) << "the row does not use the third slot";
  EXPECT_EQ(view->getAnimation(0)->getCurrentAnimation(), "animation1");
  // A negative horizontal scale mirrors the picture, so the same files serve both sides.
  EXPECT_LT(view->getAnimation(0)->getScaleX(), 0.0f) << "an enemy's effect faces left";
  // The two slots of one effect lie on either side of the fighters: slot 0 is drawn at 1001 and
  // slot 1 at 1, while a fighter's frame uses 1000 less its height on the field.
  EXPECT_EQ(view->getAnimation(0)->getLocalZOrder(), 1001) << "in front";
  EXPECT_EQ(view->getAnimation(1)->getLocalZOrder(), 1) << "behind";
  // It ends with its longest animation, on the battle's clock.
  engine::runFor(0.8, kFrame);
  EXPECT_FALSE(shot->isVisible());
  EXPECT_FALSE(view->isShowing());
  EXPECT_FALSE(view->getAnimation(0)->isVisible());
}

}  // namespace
}  // namespace scenetest
