/*
 * Stretches frames to real time only while the network is waited on, by sleeping until one frame
 * length after the last start.
 */
#include "FramePacer.h"

#include <chrono>
#include <thread>

FramePacer::FramePacer()
    : FramePacer(
          [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
          }) {}

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::beforeFrame(double dt, bool networkWaiting) {
  const double now = now_();
  double rest = kIdleRest;
  if (networkWaiting && lastFrame_ >= 0.0) {
    const double due = lastFrame_ + dt;
    // Last start 10.0, dt 0.02, now 10.005: the rest is 0.015 instead of kIdleRest.
    if (due - now > rest) rest = due - now;
  }
  sleep_(rest);
  lastFrame_ = now_();
}
