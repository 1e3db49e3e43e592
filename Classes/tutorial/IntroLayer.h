#pragma once
// The opening story a new player meets in the tutorial hub: an animation plays behind
// the story text, which shows one rendered line at a time in the middle of the window,
// revealed from left to right in 1 s, held and faded out. A tap hurries the current
// line. After the last line the animation plays its ending and, 5 s later, the layer
// tells the tutorial hub under it (introEnd) and removes itself.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class ProgressTimer;
class SkeletonAnimation;
class Touch;
}  // namespace engine

class IntroLayer : public engine::Layer {
 public:
  static constexpr int kFirstStoryText = 90001;
  static constexpr int kStoryTexts = 5;
  static constexpr float kTextSize = 13.0f;
  static constexpr float kTextWidth = 400.0f;
  static constexpr float kTickSeconds = 0.01f;
  static constexpr float kStartWaitSeconds = 3.0f;
  static constexpr float kEndWaitSeconds = 5.0f;
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kNextLineSeconds = 2.0f;
  static constexpr float kTapSeconds = 0.1f;

  // Public for createAndInit; build it with create().
  IntroLayer() = default;
  static IntroLayer* create();

  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void startIntro();
  void stopIntro();
  void nextMessage();
  void activeLabelProgressTick(float dt);

  // --- what tests read
  const std::vector<engine::RefPtr<engine::ProgressTimer>>& getStrips() const { return m_strips; }
  engine::ProgressTimer* getCurrentLine() const { return m_current; }
  int getNextIndex() const { return m_next; }
  engine::SkeletonAnimation* getAnimation() const { return m_animation; }

 private:
  void buildStrips();
  // The strip leaves over `seconds` and the next line follows `nextAfter` later.
  void retireCurrent(bool fade, float nextAfter);

  engine::SkeletonAnimation* m_animation = nullptr;
  std::vector<engine::RefPtr<engine::ProgressTimer>> m_strips;
  int m_next = 0;
  engine::ProgressTimer* m_current = nullptr;
  bool m_started = false;
};
