#pragma once
// Steps the engine on simulated time, as fast as it goes (no sleeping): each frame
// advances the engine clock by dt when it is simulated, then runs the director's frame.
// Without a dt, frames last the director's animation interval.
#include <functional>

namespace engine {

void runFrames(int count);
void runFrames(int count, float dt);
// As many frames as make up `seconds` (a last partial frame counts as one).
void runFor(double seconds);
void runFor(double seconds, float dt);
// Runs frames until `condition` holds (checked before the first frame and after each)
// or `limitSeconds` of frames have passed; returns whether the condition held.
bool runUntil(const std::function<bool()>& condition, double limitSeconds);
bool runUntil(const std::function<bool()>& condition, double limitSeconds, float dt);

}  // namespace engine
