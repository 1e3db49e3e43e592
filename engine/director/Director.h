#pragma once
// The director runs the frame loop and the scene changes. One frame (mainLoop), in order:
//   1. the main-thread queue (posted work, network completions);
//   2. the input pump (queued touches and keys), when the input layer installed one;
//   3. the scheduler, on the frame time times the time scale: the action manager, the
//      per-frame updates by priority, then the timers (not while paused);
//   4. scene changes: a running transition moves on by the unscaled frame time (and
//      ends when its duration is reached; not while paused), then a pending
//      replaceScene takes effect;
//   5. the autorelease pool is drained.
// While the animation is stopped (the app is in the background) a frame only drains
// the autorelease pool: nothing runs, posted work and a pending scene change wait.
#include <functional>
#include <memory>

#include "engine/base/Types.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager;
class Scheduler;
class TextureCache;
class TransitionScene;

class Director {
 public:
  static Director* getInstance();

  // --- Frames ---
  // A frame time that is no number, endless or negative counts as no time passing.
  void mainLoop(float dt);
  static float usableFrameTime(float dt);
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void stopAnimation() { animationRunning_ = false; }
  void startAnimation() { animationRunning_ = true; }
  bool isAnimationRunning() const { return animationRunning_; }
  // Frames that ran (not those skipped while stopped) and their total unscaled time.
  unsigned long getTotalFrames() const { return totalFrames_; }
  double getTotalTime() const { return totalTime_; }
  // The input layer's dispatch of queued touches and keys, called in step 2.
  void setInputPump(std::function<void()> pump) { inputPump_ = std::move(pump); }

  // --- Scenes ---
  // A scene is any node that roots what is shown: usually an engine Scene, but a game
  // may use its own layer classes as scene roots.
  // The first scene; it enters at once, without a transition. With a scene already
  // running it is a replaceScene.
  void runWithScene(Node* scene);
  // Takes effect in step 4 of the current (or next) frame; the last call of a frame wins.
  // A TransitionScene leads over to its incoming scene. Asked while a transition runs,
  // that transition is finished at once first.
  void replaceScene(Node* scene);
  // The running scene: the transition itself while one runs.
  Node* getRunningScene() const { return runningScene_; }
  Node* getNextScene() const { return nextScene_; }
  // A replaced scene is cleaned up (actions and timers stopped) as it leaves.
  bool isSendCleanupToScene() const { return true; }

  // --- Display ---
  // Retained; null until the platform side or the native init sets one.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }
  // The design size once set, else the frame size; zero without a view.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  float getContentScaleFactor() const { return contentScaleFactor_; }
  // Kept for what a renderer would read; nothing is drawn.
  void setDepthTest(bool on) { depthTest_ = on; }
  bool isDepthTest() const { return depthTest_; }
  void setProjection2D() { projection2D_ = true; }
  bool isProjection2D() const { return projection2D_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // --- Engine parts ---
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  TextureCache* getTextureCache() const { return textureCache_.get(); }

  // Drops the cached pictures.
  void purgeCachedData();
  // After the drawing context was lost and made again: what it held is reloaded (here:
  // counted) and kEventComeToForeground is posted. The scene graph is kept as it is.
  void recoverGraphicsContext();
  int getGraphicsRecoveryCount() const { return graphicsRecoveries_; }

  // While paused the scheduler (timers, updates, actions) and transitions stand still;
  // posted work, input and scene replacements still run.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // Ends the run: the next frame takes the scenes off the stage, later frames do nothing.
  void end() { endRequested_ = true; }
  bool isEnded() const { return endRequested_; }

  // Tests: drops the scenes, timers, actions, posted work, observers and touches, and resets the
  // time scale, frame interval, animation state, counters and the audio engine. The
  // view (and its design resolution) is kept.
  void resetForTesting();

 private:
  Director();
  ~Director();
  void scheduleActionManager();
  void changeScenes(float dt);
  void enterScene(Node* scene);
  // Hands a running transition over to its incoming scene.
  void finishTransition(TransitionScene* transition);
  TransitionScene* runningTransition() const;
  void dropScenes();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TextureCache> textureCache_;
  GLView* view_ = nullptr;
  Node* runningScene_ = nullptr;
  Node* nextScene_ = nullptr;
  std::function<void()> inputPump_;

  double animationInterval_ = 1.0 / 60.0;
  bool animationRunning_ = true;
  unsigned long totalFrames_ = 0;
  double totalTime_ = 0.0;
  float contentScaleFactor_ = 1.0f;
  bool depthTest_ = false;
  bool projection2D_ = false;
  bool displayStats_ = false;
  int graphicsRecoveries_ = 0;
  bool paused_ = false;
  bool endRequested_ = false;
  bool endDone_ = false;
};

}  // namespace engine
