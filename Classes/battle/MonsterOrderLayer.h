#pragma once
// The turn-order strip at the top left of the battle screen: the next fighter's
// portrait large in a framed box, the following ones small in a row, each on a frame
// of its side's colour. The turn loop hands it every new order; portraits move to
// their new places, and a fighter leaving the order fades out and keeps its portrait
// for when it comes back (a revival). Portraits are kept per fighter, so two fighters
// of one monster get two portraits.
#include <map>
#include <vector>

#include "battle/MonsterOrderSort.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class Actor;

class MonsterOrderLayer : public engine::Layer {
 public:
  static constexpr float kLargeScale = 0.45f;
  static constexpr float kSmallScale = 0.36f;
  static constexpr int kFrameTag = 1;

  static MonsterOrderLayer* create();

  void onEnter() override;
  // Shows `order` (first = next to act).
  void updateMonsterOrder(const std::vector<MonsterOrderSort>& order);
  // The fighters were all made anew: every portrait goes.
  void removePortraits();
  // Fits the bar to the row.
  void setMonsterFrame();
  // Blinks the strip (the tutorial points at it).
  void fadeinout();

  // The fighter's portrait; null when it was never in the order.
  engine::Sprite* getPortrait(const Actor* actor) const;
  std::size_t getPortraitCount() const { return portraits_.size(); }
  // Where place `k` of the order is (0 the box).
  engine::Vec2 placeOf(int k) const;
  engine::Sprite* getMiddleBar() const { return middleBar_; }
  engine::Sprite* getRightCap() const { return rightCap_; }
  engine::Sprite* getLeftCap() const { return leftCap_; }
  float getStep() const { return step_; }

 private:
  bool init() override;
  engine::Sprite* makePortrait(const Actor& actor, int k);

  float step_ = 0.0f;
  float middleWidth_ = 0.0f;
  int count_ = 0;
  float height_ = 0.0f;
  engine::Sprite* leftCap_ = nullptr;
  engine::Sprite* middleBar_ = nullptr;
  engine::Sprite* rightCap_ = nullptr;
  engine::Sprite* box_ = nullptr;
  std::map<const Actor*, engine::RefPtr<engine::Sprite>> portraits_;
};
