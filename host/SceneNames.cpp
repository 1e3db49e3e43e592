/*
 * Looks the wording up by index, so the table must follow the order of the scene ids; an id
 * outside it becomes "scene N".
 */
#include "SceneNames.h"

#include "framework/SceneId.h"

std::string sceneName(int sceneId) {
  static const char* const kNames[kSceneIdCount] = {
      "the title",
      "the hub",
      "the world map",
      "a dungeon",
      "a battle",
      "the simulation",
      "the simulation game",
      "the simulation game",
      "the tutorial battle",
      "the tutorial hub",
      "the tutorial dungeon",
  };
  if (sceneId < 0 || sceneId >= kSceneIdCount) return "scene " + std::to_string(sceneId);
  return kNames[sceneId];
}
