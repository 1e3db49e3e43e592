// The simulator's battles: five copies of the chosen monster with the chosen skills
// on both sides, no intro, no request, and a winner label that leads back to the
// set-up screen; and the one-against-one battle with its monster list and buttons.
#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/Scene_Simulation.h"
#include "battle/Scene_Simulation_Game.h"
#include "battle/Scene_Simulation_Game2.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "framework/SceneId.h"

namespace scenetest {
namespace {

class SceneSimulationTest : public SceneTest {};

// Gives the world point for a tap on the node. The bounding box is in the parent's coordinates, so
// the parent has to convert it, and a node without a parent cannot be used.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

TEST_F(SceneSimulationTest, FiveCopiesOfTheChosenMonsterFightToAWinnerWithoutARequest) {
  GameData* data = GameData::sharedDirector();
  const DataSheet& sheet = *DataSheet::getInstance();
  SimulationData& chosen = data->simulationData;
  // The choices are pointers into the data sheet's maps, not copies, so the sheet has to stay
  // loaded as long as they are used. An id that is missing makes at() throw.
  chosen.monster = &sheet.m_monDataMap.at(101);
  chosen.activeSkill = &sheet.m_skillDataMap.at(1001);
  chosen.passiveSkill = &sheet.m_skillDataMap.at(2001);
  data->setBattleAutoOn(true);
  // SetUp has already sent the dungeon request, so the test compares with this count instead of
  // with zero.
  const size_t requests = server_.received().size();

  // The seed has to be set before the scene is made, as startBattle does it. That helper is not
  // used here because it creates a plain Scene_Game.
  Scene_Game::setNextBattleSeed(kSeed);
  Scene_Simulation_Game* scene = Scene_Simulation_Game::scene();
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  BattleContext* context = scene->getBattleContext();
  // The first frame brings the scene up and its context is fetched; after one more frame the
  // battle's clock has to have moved.
  engine::runFrames(1, kFrame);
  EXPECT_GT(context->clock().now(), 0.0) << "no intro: the battle's time runs from the start";
  std::vector<Actor*> sides[2];
  for (int camp : {eActorCamp_Friend, eActorCamp_Enemy}) {
    // The camp values serve as indexes into the two sides, so they have to be 0 and 1.
    ActorManager::getInstance()->findActor(camp, false, sides[camp]);
    ASSERT_EQ(sides[camp].size(), 5u);
    for (const Actor* fighter : sides[camp]) {
      EXPECT_EQ(fighter->getID(), 101);
      // Skill slot 1 holds the chosen active skill and slot 2 the passive one.
      EXPECT_EQ(fighter->getStatBlock().getSkill(1).id, 1001);
      EXPECT_EQ(fighter->getStatBlock().getSkill(2).id, 2001);
    }
  }

  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, 900.0));
  ASSERT_NE(scene->getEndMenu(), nullptr);
  EXPECT_EQ(scene->getResultLayer(), nullptr);
  // A second more of frames gives a late request the chance to show up in the count.
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(server_.received().size(), requests) << "a simulated battle sends nothing";
  // Anything but a loss counts as a win for the left side. The losing side, index 1 when the left
  // has won, must have nobody alive.
  const bool leftWon = scene->getOutcome() != Scene_Game::kOutcomeLose;
  for (const Actor* fighter : sides[leftWon ? 1 : 0]) EXPECT_FALSE(fighter->isAlive());

  // The winner label is the end menu's first child; activating it does what a tap would do.
  auto* label = static_cast<engine::MenuItem*>(scene->getEndMenu()->getChildren().front());
  label->activate();
  ASSERT_TRUE(runUntil([data] { return data->currentSceneId == SceneId_Simulation; }, 5.0));
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

TEST_F(SceneSimulationTest, TheOneAgainstOneBattleSwitchesMonstersAndRestartsOrKillsBoth) {
  GameData* data = GameData::sharedDirector();
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  data->simulationData.monster = &monsters.begin()->second;  // the list's top row, in view
  data->setBattleAutoOn(true);
  // Counted before the scene is made, so that a request sent at any point of the three battles
  // would show.
  const size_t requests = server_.received().size();
  Scene_Game::setNextBattleSeed(kSeed);
  Scene_Simulation_Game2* scene = Scene_Simulation_Game2::scene();
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  const int first = monsters.begin()->first;
  EXPECT_EQ(scene->getShownMonster(), first);
  ASSERT_NE(scene->getFighter(0), nullptr);
  ASSERT_NE(scene->getFighter(1), nullptr);
  EXPECT_EQ(scene->getFighter(0)->getHomePosition(),
            ActorManager::startPosition(eActorCamp_Friend, 4, 1));
  EXPECT_EQ(ActorManager::getInstance()->getActors().size(), 2u);
  const std::vector<engine::Label*>& labels = scene->getMonsterLabels();
  ASSERT_GE(labels.size(), 2u);
  // The last label is the top row and has the lowest id, which is why the monster chosen above is
  // found at the back of the list.
  EXPECT_GT(labels.front()->getTag(), labels.back()->getTag())
      << "descending ids from the bottom up";
  const engine::Label* shown = labels.back();
  // The neighbour of the top row, picked so that a tap can reach it without scrolling.
  const engine::Label* other = labels[labels.size() - 2];
  EXPECT_EQ(shown->getTag(), first);
  EXPECT_EQ(shown->getString(), std::to_string(first) + "  " + monsters.begin()->second.getName());

  // The label of the monster shown changes nothing; another one makes both fighters anew.
  const Actor* before = scene->getFighter(0);
  engine::TouchDispatcher::getInstance()->tap(centreOf(shown));
  engine::runFrames(1, kFrame);
  EXPECT_EQ(scene->getFighter(0), before);
  const int second = other->getTag();
  engine::TouchDispatcher::getInstance()->tap(centreOf(other));
  engine::runFrames(1, kFrame);
  EXPECT_EQ(scene->getShownMonster(), second);
  EXPECT_EQ(scene->getFighter(0)->getID(), second);
  EXPECT_EQ(scene->getFighter(1)->getID(), second);
  // Still two: the earlier pair has left the manager, otherwise there would be four.
  EXPECT_EQ(ActorManager::getInstance()->getActors().size(), 2u);

  // "die": both anew, then both fall, and the battle stands still.
  engine::Node die;
  // The handler is given a bare node with only a tag, which is enough to tell it which button is
  // meant.
  die.setTag(Scene_Simulation_Game2::kDie);
  scene->menuButtonClickedaaa(&die);
  // The ticking is off, so the deaths are not judged as an end of the battle. Three seconds later
  // isEnded still has to be false.
  EXPECT_FALSE(scene->getBattleContext()->isTickOn());
  EXPECT_EQ(ActorManager::getInstance()->getDeadActors().size(), 2u);
  EXPECT_EQ(scene->getFighter(0)->getAnimation(), FighterAnimation::Die);
  EXPECT_EQ(scene->getFighter(1)->getAnimation(), FighterAnimation::Die);
  engine::runFor(3.0, kFrame);
  EXPECT_FALSE(scene->isEnded());

  // "normal": both anew, and the battle runs to a winner.
  engine::Node normal;
  normal.setTag(Scene_Simulation_Game2::kNormal);
  scene->menuButtonClickedaaa(&normal);
  // Making both anew also has to empty the list of the dead that the previous button filled, or
  // the new battle would start with fallen fighters.
  EXPECT_TRUE(ActorManager::getInstance()->getDeadActors().empty());
  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, 900.0));
  ASSERT_NE(scene->getEndMenu(), nullptr);
  EXPECT_EQ(server_.received().size(), requests) << "a simulated battle sends nothing";
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The list's label in view at its top (the content shows its top first).
const engine::Label* topLabel(const Simulation_SelectLayer2& picker, int list) {
  // The labels are stored from the bottom up, so the last one is the top row. It is used because a
  // tap only reaches a label that is in view.
  return picker.getLabels(list).back();
}

TEST_F(SceneSimulationTest,
       TheSetUpScreenStartsTheBattleOfTheChosenMonsterAndSkillsAndGetsThemBack) {
  // This test waits until the battle and then the set-up screen are really running, not just for a
  // scene id, so both scenes are registered before the first change.
  Scene_Simulation::registerScene();
  Scene_Simulation_Game::registerScene();
  GameData* data = GameData::sharedDirector();
  // Switched off first, so that the check below proves that the set-up screen itself turns it on.
  data->setBattleAutoOn(false);
  Scene_Simulation* setUp = Scene_Simulation::scene();
  engine::Director::getInstance()->runWithScene(setUp);
  engine::runFrames(1, kFrame);
  EXPECT_TRUE(data->battleAutoOn) << "the simulator fights on auto";
  Simulation_SelectLayer2* picker = setUp->getPicker();
  ASSERT_NE(picker, nullptr);

  // "Start" with nothing chosen stays.
  setUp->menuButtonClicked(nullptr);
  // A second is given for a change of scene to begin; the set-up screen must still be the running
  // one.
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(CommonLayer::getRunningScene(), setUp);

  // A skill chosen before a monster only names it; then the monster shows on both panels.
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Label* passive = topLabel(*picker, Simulation_SelectLayer2::kPassives);
  touches->tap(centreOf(passive));
  engine::runFrames(1, kFrame);
  ASSERT_NE(picker->getPassiveSkill(), nullptr);
  EXPECT_EQ(picker->getPassiveSkill()->getId(), passive->getTag());
  EXPECT_EQ(picker->getSkillLabel(true)->getString(), passive->getString());
  // With only a skill chosen there is no monster to draw, so the panel has no skeleton yet.
  EXPECT_EQ(setUp->getPanel(0)->getSkeleton(), nullptr);
  touches->tap(centreOf(topLabel(*picker, Simulation_SelectLayer2::kActives)));
  const engine::Label* monster = topLabel(*picker, Simulation_SelectLayer2::kMonsters);
  touches->tap(centreOf(monster));
  engine::runFrames(1, kFrame);
  ASSERT_NE(picker->getMonster(), nullptr);
  ASSERT_NE(picker->getActiveSkill(), nullptr);
  for (int side = 0; side < 2; ++side) {
    Simulation_SelectLayer* panel = setUp->getPanel(side);
    ASSERT_NE(panel->getSkeleton(), nullptr);
    EXPECT_EQ(panel->getLabel(0)->getString(),
              std::to_string(monster->getTag()) + " : " + picker->getMonster()->getName());
    // The left figure is the monster's own HP and the right one the HP at the panel's size, equal
    // as long as the size is untouched.
    EXPECT_EQ(panel->getLabel(1)->getString(), "HP : 2000 -> 2000");
  }
  // A size of 400 doubles the preview's HP and attack within 0.1 s.
  setUp->getPanel(1)->getSizeBox()->setText("400");
  // The panel looks at its size box at intervals, so the wait is one interval plus 0.05 s. Only
  // the right panel is changed: 2000 HP become 4000 and 100 attack become 200.
  engine::runFor(Simulation_SelectLayer::kCheckSeconds + 0.05, kFrame);
  EXPECT_EQ(setUp->getPanel(1)->getLabel(1)->getString(), "HP : 2000 -> 4000");
  EXPECT_EQ(setUp->getPanel(1)->getLabel(2)->getString(), "Atk : 100 -> 200");

  // Kept from the old picker, which must not be used once the scene has changed. The comparison at
  // the end is by address, so the same row of the data sheet has to come back.
  const skillData* active = picker->getActiveSkill();
  setUp->menuButtonClicked(nullptr);
  ASSERT_TRUE(runUntil(
      [] {
        return dynamic_cast<Scene_Simulation_Game*>(CommonLayer::getRunningScene()) != nullptr;
      },
      5.0));
  auto* battle = dynamic_cast<Scene_Simulation_Game*>(CommonLayer::getRunningScene());
  // The size travels as the text typed into the box, not as a number.
  EXPECT_EQ(data->simulationData.rightSize, "400");
  // Five copies on each of the two sides.
  EXPECT_EQ(ActorManager::getInstance()->getActors().size(), 10u);
  ASSERT_TRUE(runUntil([battle] { return battle->isEnded(); }, 900.0));
  static_cast<engine::MenuItem*>(battle->getEndMenu()->getChildren().front())->activate();
  ASSERT_TRUE(runUntil(
      [] { return dynamic_cast<Scene_Simulation*>(CommonLayer::getRunningScene()) != nullptr; },
      5.0));
  // This is a new set-up screen, so its choices and the right panel's size can only have come from
  // what was kept outside the old one.
  auto* again = dynamic_cast<Scene_Simulation*>(CommonLayer::getRunningScene());
  EXPECT_EQ(again->getPicker()->getActiveSkill(), active) << "the choices come back";
  EXPECT_EQ(again->getPanel(1)->getLabel(1)->getString(), "HP : 2000 -> 4000");
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// A scripted run seeds every battle, one after the other; a single seed is the next
// battle's only.
TEST_F(SceneSimulationTest, SeededBattlesTakeOneSeedAfterTheOther) {
  GameData* data = GameData::sharedDirector();
  const DataSheet& sheet = *DataSheet::getInstance();
  data->simulationData.monster = &sheet.m_monDataMap.at(101);
  data->simulationData.activeSkill = &sheet.m_skillDataMap.at(1001);
  data->simulationData.passiveSkill = &sheet.m_skillDataMap.at(2001);
  // Makes and runs a new battle, replacing the one before, and reads the seed it was set up with.
  // One frame is run before the context is read.
  const auto seedOfNewBattle = [] {
    Scene_Simulation_Game* scene = Scene_Simulation_Game::scene();
    engine::Director::getInstance()->runWithScene(scene);
    engine::runFrames(1, kFrame);
    return scene->getBattleContext()->setup().seed;
  };
  // A run counts upwards from its first seed, one per battle: 40, then 41.
  Scene_Game::seedBattlesFrom(40);
  EXPECT_EQ(seedOfNewBattle(), 40);
  EXPECT_EQ(seedOfNewBattle(), 41);
  // A single seed takes precedence over the run and does not start one of its own, so the battle
  // after 7 must not get 8.
  Scene_Game::setNextBattleSeed(7);
  EXPECT_EQ(seedOfNewBattle(), 7);
  EXPECT_NE(seedOfNewBattle(), 8) << "the next one's seed comes from the time";
  // Replaces the last battle with an empty scene, so that no battle is still running when the
  // fixture is taken down.
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  engine::runFrames(1, kFrame);
}

}  // namespace
}  // namespace scenetest
