/*
 * Sets up a node as large as the window, placed by its bottom left corner despite its centred
 * anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene::Scene() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
