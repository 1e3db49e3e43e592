// The simulator's five-against-five battle: copies of the chosen monster with the
// chosen skills on both sides, no intro, no request, and a winner label that leads
// back to the set-up screen.
#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/Scene_Simulation_Game.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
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

  Scene_Simulation_Game* scene = Scene_Simulation_Game::scene();
  engine::Director::getInstance()->runWithScene(scene);
  engine::runFrames(1, kFrame);
  BattleContext* context = scene->getBattleContext();
  EXPECT_TRUE(runUntil([context] { return context->getSkillTotalCount() > 0; }, 0.5))
      << "no intro: the first turn comes at once";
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
