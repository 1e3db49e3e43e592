#pragma once
// The camera effects of the battle scene that skills and deaths call: a shake of
// the battle layer, the zoom on a fighter that follows it, the darkened background,
// and the focus lines of a hit.
#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

class BattleRandom;

class BattleCamera {
 public:
  // Where a fighter's zoom looks: its position and the height of its skeleton.
  using FocusPoint = std::function<engine::Vec2()>;

  struct Layers {
    engine::Layer* root = nullptr;
    engine::Layer* battle = nullptr;
    engine::Layer* backBackground = nullptr;
    engine::Layer* frontBackground = nullptr;
  };

  BattleCamera(const Layers& layers, BattleRandom& cosmetic);
  ~BattleCamera();
  BattleCamera(const BattleCamera&) = delete;
  BattleCamera& operator=(const BattleCamera&) = delete;

  // Unless the battle layer already runs an action.
  void shake(float seconds, float strength);
  // Zooms on the point (the fighter's position raised by half its skeleton's height,
  // in the 480-wide layout) and keeps following it; without one zooms back out.
  void skillSFX(FocusPoint focus);
  bool isZoomed() const { return static_cast<bool>(focus_); }
  void backGroundBlackEffect(float fadeOut, float hold, float fadeIn);
  // `roll` (0 to 99): below 34 a red flash, below 67 a white one, else focus lines.
  void playFocusLine(int roll);

 private:
  engine::Vec2 zoomedPosition() const;
  void battleLayerPositionChange2SkillSFX();

  Layers layers_;
  BattleRandom& cosmetic_;
  FocusPoint focus_;
};
