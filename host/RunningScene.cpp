/*
 * Combines the id kept in the game data with the class of the director's running node, because the
 * id may already name a scene while a loading scene or a transition still runs. Run checks and the
 * texts for the log both build on these two.
 */
#include "RunningScene.h"

#include "SceneNames.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/CommonScene.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "network/Scene_Logo.h"
#include "network/Scene_Title.h"

engine::Node* shownScene(engine::Node* running) {
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
    return transition->getInScene();
  }
  return running;
}

int currentSceneId() { return GameData::sharedDirector()->currentSceneId; }

bool sceneRuns(int sceneId) {
  if (currentSceneId() != sceneId) return false;
  engine::Node* running = engine::Director::getInstance()->getRunningScene();
  // The title is looked for behind a transition too; the other ids need their scene to be the
  // running node itself.
  if (sceneId == SceneId_Title) return dynamic_cast<const Scene_Title*>(shownScene(running));
  return dynamic_cast<const CommonScene*>(running) && !dynamic_cast<const Scene_Logo*>(running) &&
         !dynamic_cast<const Scene_Title*>(running);
}

std::string sceneWithId(int sceneId) {
  return sceneName(sceneId) + ", scene " + std::to_string(sceneId);
}

// The logo comes before any scene id; the loading scene leads to the current id.
std::string whatItShows(const engine::Node* shown) {
  if (dynamic_cast<const Scene_Logo*>(shown)) return "the logo";
  if (dynamic_cast<const ReplaceTempScene*>(shown))
    return "loading " + sceneWithId(currentSceneId());
  return sceneWithId(currentSceneId());
}
