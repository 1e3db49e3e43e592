#pragma once
// The package offer after login: the starter pack while it can be bought, else one of
// the daily, weekly and monthly packages that can be bought now, picked at random.
// Tapping the picture records the choice in the game state and closes the popup.
#include <functional>

#include "framework/CommonFrameLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_suggest_inapp : public CommonFrameLayer {
 public:
  // The random pick among the packages that can be bought: lrand48 unless set (null
  // puts lrand48 back).
  using Random = std::function<long()>;
  static void setRandom(Random random);

  using CommonFrameLayer::init;
  // Public for createAndInit; build it with create().
  Basecamp_suggest_inapp() = default;
  bool init() override;
  // Null when nothing can be offered.
  static Basecamp_suggest_inapp* create();

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void menuButtonClicked(engine::Ref* sender);

  // The offer picture, tagged with the offered package (0 starter, 1-3 packages).
  engine::Sprite* getOffer() const { return m_offer; }

 private:
  engine::Sprite* m_offer = nullptr;
};
