/*
 * The caller gets an autoreleased scene, or null when init() fails.
 */
#include "framework/BlankScene.h"

BlankScene* BlankScene::scene() {
  auto* scene = new BlankScene();
  return engine::autoreleasedOrNull(scene, scene->init());
}
