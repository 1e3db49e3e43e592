/*
 * Keeps a table of factories indexed by scene id and turns an id into a scene. build tries the
 * requested id, then the title, then a BlankScene, and reports the id it settled on through its
 * reference argument.
 */
#include "framework/SceneRegistry.h"

#include <array>

#include "engine/base/Log.h"
#include "framework/BlankScene.h"
#include "framework/SceneId.h"

namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kTutorialHubFadeSeconds = 3.0f;

std::array<SceneRegistry::Factory, kSceneIdCount>& factories() {
  // Created on first use, so registration works even during static initialisation.
  static std::array<SceneRegistry::Factory, kSceneIdCount> table;
  return table;
}

bool knownId(int sceneId) { return sceneId >= 0 && sceneId < kSceneIdCount; }

CommonScene* buildKnown(int sceneId) {
  const SceneRegistry::Factory& factory = factories()[sceneId];
  // Only an empty slot gives a BlankScene here; a null from a registered factory is passed on to
  // build.
  return factory ? factory() : BlankScene::scene();
}

}  // namespace

void SceneRegistry::registerScene(int sceneId, Factory factory) {
  if (!knownId(sceneId)) {
    engine::logError("SceneRegistry: no scene id %d", sceneId);
    return;
  }
  factories()[sceneId] = std::move(factory);
}

void SceneRegistry::clear() { factories() = {}; }

CommonScene* SceneRegistry::build(int& sceneId) {
  if (knownId(sceneId)) {
    if (CommonScene* scene = buildKnown(sceneId)) return scene;
    engine::logError("SceneRegistry: scene %d could not be built, building the title scene",
                     sceneId);
  } else {
    engine::logError("SceneRegistry: scene id %d is unknown, building the title scene", sceneId);
  }
  // Set before the title is built, so the caller stores the title's id even when a BlankScene
  // stands in for it.
  sceneId = SceneId_Title;
  if (CommonScene* title = buildKnown(SceneId_Title)) return title;
  // Never leave the game on the loading scene.
  return BlankScene::scene();
}

float SceneRegistry::fadeInSeconds(int sceneId) {
  return sceneId == SceneId_TutorialHub ? kTutorialHubFadeSeconds : kFadeSeconds;
}
