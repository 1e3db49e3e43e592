#pragma once
// The scene-id table: each subsystem registers the factory of its scenes' ids. An id
// without a factory builds a BlankScene, so the flow goes on before every scene lands.
#include <functional>

class CommonScene;

class SceneRegistry {
 public:
  using Factory = std::function<CommonScene*()>;

  static void registerScene(int sceneId, Factory factory);
  // Forgets every factory (tests).
  static void clear();

  // The scene of the id: its factory's, a BlankScene for an id without one, and the
  // title scene (logged) for an id outside the table or a factory that gives null;
  // `sceneId` becomes the id of the scene built.
  static CommonScene* build(int& sceneId);
  // The length of the fade from the loading scene into the scene of the id.
  static float fadeInSeconds(int sceneId);
};
