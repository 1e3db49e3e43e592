#pragma once
// The animations of a fighter's skeleton that the battle's logic plays, as ids, so
// the logic compares integers; their names are the skeletons' own.
#include <cstdint>
#include <string>

enum class FighterAnimation : std::uint8_t {
  Idle1,
  Idle2,
  Attack1a,
  Attack1b,
  Attack1c,
  Attack1d,
  Attack1e,
  Attack2a,
  Attack2b,
  Catch,
  Hitback,
  Die,
};

constexpr int kFighterAnimationCount = static_cast<int>(FighterAnimation::Die) + 1;

// "idle1", "attack1a", ...
const std::string& fighterAnimationName(FighterAnimation animation);
