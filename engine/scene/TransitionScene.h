#pragma once
// A scene that leads from the running scene to an incoming one over a duration. While
// it runs, it is the director's running scene; both scenes are on stage. The director
// drives it with the unscaled frame time, so a fade lasts its duration whatever the
// time scale:
//   start:  the incoming scene enters (onEnter), the outgoing one starts leaving
//           (onExitTransitionDidStart);
//   end:    the outgoing scene leaves (onExit, cleanup), the incoming one becomes the
//           running scene and gets onEnterTransitionDidFinish.
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  // Null when `inScene` is null.
  static TransitionScene* create(float duration, Node* inScene);

  Node* getInScene() const { return inScene_.get(); }
  // The scene that was running when the transition started, null before it starts.
  Node* getOutScene() const { return outScene_.get(); }
  float getDuration() const { return duration_; }
  // 0 at the start, 1 at the end.
  float getProgress() const;

  // Driven by the director.
  void start(Node* outgoing);
  void advance(float dt);
  bool isComplete() const;
  // Takes the outgoing scene off the stage; the incoming scene is the caller's to run.
  void finish(bool cleanupOutgoing);

 protected:
  TransitionScene() = default;
  bool initWithDuration(float duration, Node* inScene);
  // Called with the progress after every advance.
  virtual void onProgress(float /*progress*/) {}

 private:
  RefPtr<Node> inScene_;
  RefPtr<Node> outScene_;
  float duration_ = 0.0f;
  double elapsed_ = 0.0;
};

}  // namespace engine
