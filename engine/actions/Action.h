#pragma once
// Something a node does over time. The action manager steps it every frame with the
// (time-scaled) frame time until it is done.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Starts (or restarts) the action on `target`.
  virtual void startWithTarget(Node* target);
  // The action has finished; it lets go of its target.
  virtual void stop();
  // Moves the action on by `dt` seconds.
  virtual void step(double dt) = 0;
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;
  // For factories of actions that wrap another: false (and a logged error) without one.
  static bool hasInner(const Action* inner, const char* factory);

  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

}  // namespace engine
