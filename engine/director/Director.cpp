/*
 * Drives a frame through queued work, input, scheduler and scene changes, and owns the switch from
 * one scene to the next. Requests only store a retained pending scene; the exchange happens late
 * in the frame, after the scheduler's callbacks have returned. The director holds one reference
 * each on the running scene, the pending scene and the view, and the steps below pass these
 * references on or release them. A transition counts as the running scene until it hands over to
 * its incoming scene.
 */
#include "engine/director/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes that outlive static destruction still reach it.
  static Director* director = new Director();
  return director;
}

Director::~Director() = default;

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      textureCache_(std::make_unique<TextureCache>()) {
  // Runs in the body because it needs both the scheduler and the action manager to exist.
  scheduleActionManager();
}

void Director::scheduleActionManager() {
  // The callback captures the raw pointer, so the action manager must stay the same object while
  // it is scheduled; resetForTesting empties it rather than replacing it.
  ActionManager* actions = actionManager_.get();
  scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                             Scheduler::kPrioritySystem, false);
}

// Zero still lets a frame run: the frame count grows while the total time stays put.
float Director::usableFrameTime(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }

void Director::mainLoop(float dt) {
  dt = usableFrameTime(dt);
  // Checked at the start of a frame, so end() called from a callback lets the current frame finish
  // and the scenes go in the next one.
  if (endRequested_) {
    if (!endDone_) {
      endDone_ = true;
      dropScenes();
    }
  } else if (animationRunning_) {
    MainThreadQueue::getInstance()->drain();
    if (inputPump_) inputPump_();
    if (!paused_) scheduler_->update(dt);
    changeScenes(dt);
    ++totalFrames_;
    totalTime_ += dt;
  }
  // Runs in stopped and ended frames too, so autoreleased objects do not pile up there.
  AutoreleasePool::getInstance()->clear();
}

// --- Scenes ---

void Director::runWithScene(Node* scene) {
  if (!scene) return;
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  enterScene(scene);
}

void Director::replaceScene(Node* scene) {
  if (!scene) return;
  // Retained before the old request is released, so asking twice for the same scene cannot destroy
  // it in between.
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
}

TransitionScene* Director::runningTransition() const {
  return dynamic_cast<TransitionScene*>(runningScene_);
}

void Director::changeScenes(float dt) {
  // The frame that completes a transition also hands over. A replaceScene made by a hook during
  // that hand-over is picked up by the check below in the same frame.
  if (TransitionScene* transition = runningTransition(); transition && !paused_) {
    transition->advance(dt);
    if (transition->isComplete()) finishTransition(transition);
  }
  if (!nextScene_) return;
  // A replacement never starts from a half-finished transition: the hand-over makes its incoming
  // scene the running one, which then becomes the outgoing scene.
  if (TransitionScene* transition = runningTransition()) finishTransition(transition);

  Node* incoming = nextScene_;
  // Cleared before the hooks run, so a replaceScene called from one of them is kept for the next
  // frame instead of being overwritten.
  nextScene_ = nullptr;
  Node* outgoing = runningScene_;
  runningScene_ = nullptr;
  if (auto* transition = dynamic_cast<TransitionScene*>(incoming)) {
    // The transition keeps the outgoing scene until it ends.
    runningScene_ = transition;
    transition->onEnter();
    transition->start(outgoing);
    transition->onEnterTransitionDidFinish();
  } else {
    // Without a transition the old scene leaves completely before the new one enters, so the two
    // are not on stage together.
    if (outgoing) {
      outgoing->onExitTransitionDidStart();
      outgoing->onExit();
      outgoing->cleanup();
    }
    enterScene(incoming);
  }
  // Gives up the director's own reference in both cases; it comes last so that the outgoing scene
  // stays alive through the calls above.
  if (outgoing) outgoing->release();
}

void Director::enterScene(Node* scene) {
  // Set before the hooks, so getRunningScene() already returns this scene inside them. The caller
  // must have retained it.
  runningScene_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
  transition->finish(isSendCleanupToScene());
  Node* incoming = transition->getInScene();
  // The director needs its own reference before it releases the transition, whose hold on the
  // scene may end with it.
  incoming->retain();
  runningScene_ = incoming;
  incoming->onEnterTransitionDidFinish();
  transition->onExit();
  transition->cleanup();
  transition->release();
}

void Director::dropScenes() {
  // The pending scene never entered, so it is released without exit hooks. Dropping it first also
  // leaves just one scene to take down once a transition has been finished.
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (TransitionScene* transition = runningTransition()) finishTransition(transition);
  if (Node* scene = runningScene_) {
    runningScene_ = nullptr;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    scene->release();
  }
}

// --- Display ---

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  // Retain before release; null is accepted and leaves the director without a view.
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

// --- Engine parts ---

void Director::purgeCachedData() { textureCache_->removeAllTextures(); }

void Director::recoverGraphicsContext() {
  // Counted before posting, so observers that read the count see this recovery included.
  ++graphicsRecoveries_;
  NotificationCenter::getInstance()->post(kEventComeToForeground);
}

void Director::resetForTesting() {
  dropScenes();
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1.0f);
  // unscheduleAll also removed the action manager's update, so it must be registered again or
  // actions would stand still.
  scheduleActionManager();
  actionManager_->removeAllActions();
  textureCache_ = std::make_unique<TextureCache>();
  MainThreadQueue::getInstance()->clear();
  NotificationCenter::getInstance()->removeAllObservers();
  AudioEngine::getInstance()->resetForTesting();
  TouchDispatcher::getInstance()->resetForTesting();
  // Comes after the scenes, actions and textures are dropped, so objects they left in the pool go
  // as well.
  AutoreleasePool::getInstance()->clear();
  inputPump_ = nullptr;
  animationInterval_ = 1.0 / 60.0;
  animationRunning_ = true;
  totalFrames_ = 0;
  totalTime_ = 0.0;
  contentScaleFactor_ = 1.0f;
  depthTest_ = false;
  projection2D_ = false;
  displayStats_ = false;
  graphicsRecoveries_ = 0;
  paused_ = false;
  endRequested_ = false;
  endDone_ = false;
}

}  // namespace engine
