#pragma once
// The scene ids of CommonScene::replaceScene, kept in GameData as current and previous.
enum SceneId : int {
  SceneId_Title = 0,
  SceneId_Hub = 1,
  SceneId_WorldMap = 2,
  SceneId_Dungeon = 3,
  SceneId_Battle = 4,
  SceneId_Simulation = 5,
  SceneId_SimulationGame = 6,
  SceneId_SimulationGame2 = 7,
  SceneId_TutorialBattle = 8,
  SceneId_TutorialHub = 9,
  SceneId_TutorialDungeon = 10,
};
constexpr int kSceneIdCount = 11;
