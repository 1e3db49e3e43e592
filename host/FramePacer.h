#pragma once
// Paces the host's frames. The game's own waits (fades, animations, timers) run on
// simulated frame time, faster than the wall clock; but while a request or a download
// waits on the network, frames run no faster than real time, so that the game's
// time-outs and the network's agree.
#include <functional>

class FramePacer {
 public:
  // Seconds on a steady clock, and a sleep of that many seconds.
  using Now = std::function<double()>;
  using Sleep = std::function<void(double)>;
  // How long each frame rests at least, so that fast frames leave the network and
  // the local server their share of the machine.
  static constexpr double kIdleRest = 0.0005;

  FramePacer();  // the real steady clock and sleep
  FramePacer(Now now, Sleep sleep);

  // Before a frame of `dt` simulated seconds.
  void beforeFrame(double dt, bool networkWaiting);

 private:
  Now now_;
  Sleep sleep_;
  double lastFrame_ = -1.0;
};
