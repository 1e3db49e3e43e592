#pragma once
// The dark overlay of the result screen's full-screen presentations (a new monster,
// a rank-up): black at half opacity over the whole window.
#include <functional>

#include "engine/scene/LayerColor.h"

class ResultBlackAlphaLayer : public engine::LayerColor {
 public:
  static constexpr engine::GLubyte kOpacity = 128;

  static ResultBlackAlphaLayer* create();
  // Touches are its own while it shows (the rank-up skips on a tap).
  void setOnTouch(std::function<void()> onTouch) { onTouch_ = std::move(onTouch); }
  bool onTouchBegan(engine::Touch* touch) override;

 private:
  ResultBlackAlphaLayer() = default;

  std::function<void()> onTouch_;
};
