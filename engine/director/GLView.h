#pragma once
// The drawing surface: its frame size in pixels and the design resolution the game
// lays out in. Show-all fits the whole design area into the frame with one scale for
// both axes, letter-boxed on the sides or at the top and bottom.
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { UNKNOWN, SHOW_ALL };

class GLView : public Ref {
 public:
  static GLView* create(float frameWidth, float frameHeight);

  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The frame size until a design resolution is set.
  const Size& getDesignResolutionSize() const;
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  bool hasDesignResolution() const { return policy_ != ResolutionPolicy::UNKNOWN; }

  // Design points to frame pixels (1 without a design resolution).
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The part of the frame, in pixels, that shows the design area.
  const Rect& getViewportRect() const { return viewport_; }
  // With show-all the whole design area is visible, from (0, 0).
  Size getVisibleSize() const { return getDesignResolutionSize(); }
  Vec2 getVisibleOrigin() const { return Vec2(); }

 private:
  GLView(float frameWidth, float frameHeight);
  void updateScale();

  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Rect viewport_;
};

}  // namespace engine
