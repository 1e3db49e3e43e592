/*
 * Keeps the time of a change between two scenes and passes them their life cycle calls. The order
 * is start, advance until isComplete, then finish; a RefPtr holds each scene meanwhile.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Node* inScene) {
  auto* transition = new TransitionScene();
  return autoreleasedOrNull(transition, transition->initWithDuration(duration, inScene));
}

bool TransitionScene::initWithDuration(float duration, Node* inScene) {
  if (!inScene) {
    logError("TransitionScene: no incoming scene");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = std::max(0.0f, duration);
  inScene_ = inScene;
  return true;
}

float TransitionScene::getProgress() const {
  // Caps the progress at 1 and keeps a zero duration, which is complete from the outset, away from
  // the division.
  if (isComplete()) return 1.0f;
  return static_cast<float>(elapsed_ / duration_);
}

void TransitionScene::start(Node* outgoing) {
  outScene_ = outgoing;
  elapsed_ = 0.0;
  inScene_->onEnter();
  if (outScene_) outScene_->onExitTransitionDidStart();
  onProgress(0.0f);
}

void TransitionScene::advance(float dt) {
  elapsed_ += dt;
  onProgress(getProgress());
}

bool TransitionScene::isComplete() const { return elapsed_ + kTimeTolerance >= duration_; }

void TransitionScene::finish(bool cleanupOutgoing) {
  // There may have been no outgoing scene, or finish may have run already; a second call does
  // nothing, so onExit is not repeated.
  if (!outScene_) return;
  outScene_->onExit();
  if (cleanupOutgoing) outScene_->cleanup();
  outScene_ = nullptr;
}

}  // namespace engine
