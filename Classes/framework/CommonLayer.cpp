#include "framework/CommonLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/CommonScene.h"

CommonScene* CommonLayer::getRunningScene() {
  engine::Node* running = engine::Director::getInstance()->getRunningScene();
  if (auto* scene = dynamic_cast<CommonScene*>(running)) return scene;
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
    return dynamic_cast<CommonScene*>(transition->getInScene());
  }
  return nullptr;
}
