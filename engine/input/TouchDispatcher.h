#pragma once
// Hands touches to layers one touch at a time. Handlers are offered a touch that begins
// in ascending touch priority, equal priorities from the top of the scene graph down
// (a handler off the stage after those on it, then in registration order):
// - every layer of the running scene whose touch is on, that runs and is visible in
//   its tree, with the layer's own priority and swallowing;
// - layers registered here as targeted handlers, with the priority and swallowing
//   given at registration, whatever their touch flag and place.
// A handler that claims the touch gets its moves and its end or cancel; a swallowing
// one that claims it ends the offer. A layer inside a clipping ancestor is not offered
// a touch that begins outside the clip. While a transition runs the running scene is the
// transition, so no layer of either scene gets a touch. Main thread only.
#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

class Layer;

class TouchDispatcher {
 public:
  static TouchDispatcher* getInstance();

  void addTargetedDelegate(Layer* handler, int priority, bool swallowsTouches);
  void removeDelegate(Layer* handler);
  bool isTargetedDelegate(const Layer* handler) const;

  // Input from the platform side (or a test), in window points, with the finger's
  // pressure where the device measures it.
  void touchBegan(int id, const Vec2& point, float force = 0.0f);
  void touchMoved(int id, const Vec2& point, float force = 0.0f);
  void touchEnded(int id, const Vec2& point);
  void touchCancelled(int id, const Vec2& point);
  // A finger down and up at one point.
  void tap(const Vec2& point);

  // Drops every trace of `layer` (a dying layer calls it).
  void forget(const Layer* layer);
  void resetForTesting();

 private:
  struct Registration {
    int priority;
    bool swallows;
    unsigned serial;
  };
  struct Candidate {
    Layer* layer;
    int priority;
    bool swallows;
    std::size_t rank;
    unsigned serial;
  };
  struct ActiveTouch {
    Touch touch;
    std::vector<Layer*> claimedBy;
  };
  enum class Phase { Moved, Ended, Cancelled };

  TouchDispatcher() = default;
  std::vector<Candidate> candidatesInOrder() const;
  void finishTouch(int id, const Vec2& point, Phase phase, float force);

  std::map<const Layer*, Registration> registrations_;
  std::map<int, ActiveTouch> active_;
  unsigned nextSerial_ = 0;
};

}  // namespace engine
