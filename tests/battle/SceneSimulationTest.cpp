// The simulator's battles: five copies of the chosen monster with the chosen skills
// on both sides, no intro, no request, and a winner label that leads back to the
// set-up screen; and the one-against-one battle with its monster list and buttons.
#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/Scene_Simulation_Game.h"
#include "battle/Scene_Simulation_Game2.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "framework/SceneId.h"

namespace scenetest {
namespace {

class SceneSimulationTest : public SceneTest {};

TEST_F(SceneSimulationTest, FiveCopiesOfTheChosenMonsterFightToAWinnerWithoutARequest) {
  GameData* data = GameData::sharedDirector();
  const DataSheet& sheet = *DataSheet::getInstance();
  SimulationData& chosen = data->simulationData;
  chosen.monster = &sheet.m_monDataMap.at(101);
  chosen.activeSkill = &sheet.m_skillDataMap.at(1001);
  chosen.passiveSkill = &sheet.m_skillDataMap.at(2001);
  data->setBattleAutoOn(true);
  const size_t requests = server_.received().size();

  Scene_Game::setNextBattleSeed(kSeed);
  Scene_Simulation_Game* scene = Scene_Simulation_Game::scene();
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  BattleContext* context = scene->getBattleContext();
  engine::runFrames(1, kFrame);
  EXPECT_GT(context->clock().now(), 0.0) << "no intro: the battle's time runs from the start";
  std::vector<Actor*> sides[2];
  for (int camp : {eActorCamp_Friend, eActorCamp_Enemy}) {
    ActorManager::getInstance()->findActor(camp, false, sides[camp]);
    ASSERT_EQ(sides[camp].size(), 5u);
    for (const Actor* fighter : sides[camp]) {
      EXPECT_EQ(fighter->getID(), 101);
      EXPECT_EQ(fighter->getStatBlock().getSkill(1).id, 1001);
      EXPECT_EQ(fighter->getStatBlock().getSkill(2).id, 2001);
    }
  }

  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, 900.0));
  ASSERT_NE(scene->getEndMenu(), nullptr);
  EXPECT_EQ(scene->getResultLayer(), nullptr);
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(server_.received().size(), requests) << "a simulated battle sends nothing";
  const bool leftWon = scene->getOutcome() != Scene_Game::kOutcomeLose;
  for (const Actor* fighter : sides[leftWon ? 1 : 0]) EXPECT_FALSE(fighter->isAlive());

  auto* label = static_cast<engine::MenuItem*>(scene->getEndMenu()->getChildren().front());
  label->activate();
  ASSERT_TRUE(runUntil([data] { return data->currentSceneId == SceneId_Simulation; }, 5.0));
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

TEST_F(SceneSimulationTest, TheOneAgainstOneBattleSwitchesMonstersAndRestartsOrKillsBoth) {
  GameData* data = GameData::sharedDirector();
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  data->simulationData.monster = &monsters.begin()->second;  // the list's top row, in view
  data->setBattleAutoOn(true);
  const size_t requests = server_.received().size();
  Scene_Game::setNextBattleSeed(kSeed);
  Scene_Simulation_Game2* scene = Scene_Simulation_Game2::scene();
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  const int first = monsters.begin()->first;
  EXPECT_EQ(scene->getShownMonster(), first);
  ASSERT_NE(scene->getFighter(0), nullptr);
  ASSERT_NE(scene->getFighter(1), nullptr);
  EXPECT_EQ(scene->getFighter(0)->getHomePosition(), ActorManager::startPosition(eActorCamp_Friend, 4, 1));
  EXPECT_EQ(ActorManager::getInstance()->getActors().size(), 2u);
  const std::vector<engine::Label*>& labels = scene->getMonsterLabels();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_GT(labels.front()->getTag(), labels.back()->getTag()) << "descending ids from the bottom up";
  const engine::Label* shown = labels.back();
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
  EXPECT_EQ(ActorManager::getInstance()->getActors().size(), 2u);

  // "die": both anew, then both fall, and the battle stands still.
  engine::Node die;
  die.setTag(Scene_Simulation_Game2::kDie);
  scene->menuButtonClickedaaa(&die);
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
  EXPECT_TRUE(ActorManager::getInstance()->getDeadActors().empty());
  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, 900.0));
  ASSERT_NE(scene->getEndMenu(), nullptr);
  EXPECT_EQ(server_.received().size(), requests) << "a simulated battle sends nothing";
}

}  // namespace
}  // namespace scenetest
