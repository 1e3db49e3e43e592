#pragma once
// The capsule coupon popup: the five coupon kinds with the pieces held and needed; a
// kind with enough pieces is traded for one draw of its grade ("/capsuleCoupon"),
// whose reply the capsule house reveals.
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Touch;
}  // namespace engine

class BasecampGotchaCoupon : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_Draw = 1 };
  static constexpr int kCouponCount = 5;

  // Public for createAndInit; build it with create().
  BasecampGotchaCoupon() = default;
  bool init() override;
  static BasecampGotchaCoupon* create();

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void callback_allTouchEnable(bool enabled) override;
  void setSelectCouponType(int index);
  void menuButtonClicked(engine::Ref* sender);

  // --- what tests read ---------------------------------------------------------------
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Node* getSlot(int index) const { return m_slots[index]; }
  int getSelected() const { return m_selected; }
  engine::Label* getNameLabel() const { return m_left; }
  engine::Label* getCountLabel() const { return m_right; }
  // The part id of coupon kind 0 to 4.
  static int partIdOf(int index);

 private:
  int neededPieces(int index) const;

  engine::Node* m_frame = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Node* m_slots[kCouponCount] = {};
  int m_selected = -1;
  engine::Label* m_left = nullptr;
  engine::Label* m_right = nullptr;
};
