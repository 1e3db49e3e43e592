#pragma once

namespace engine {

// Simulated frame times are sums of float steps; a timer or action whose end lies
// closer than this is treated as reached, so that 24 frames of 1/60 s complete a
// 0.4 s action in the 24th frame and not one frame late through rounding.
constexpr double kTimeTolerance = 1e-6;

}  // namespace engine
