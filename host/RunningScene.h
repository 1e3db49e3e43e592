#pragma once
#include <string>

// Which scene a player sees, and whether a scene id's own scene runs, for the host's
// stop conditions and the steps of a script alike.
namespace engine {
class Node;
}

// The scene a player sees coming: a transition's incoming scene, else `running`.
engine::Node* shownScene(engine::Node* running);
// The id the game keeps as the current scene.
int currentSceneId();
// The scene of `sceneId` itself runs: not the logo, nor the loading scene before it,
// nor a transition into it, nor the title while it prepares another scene. The title
// counts once it is shown, since a quick start flow may leave it before the fade into
// it ends.
bool sceneRuns(int sceneId);
// What the shown scene is, in the host's words: "the logo", "loading the hub, scene
// 1", "the title, scene 0".
std::string whatItShows(const engine::Node* shown);
// "the hub, scene 1".
std::string sceneWithId(int sceneId);
