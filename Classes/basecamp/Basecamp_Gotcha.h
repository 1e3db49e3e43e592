#pragma once
// The capsule house: five buttons (social, rare and evolution capsules, coupons, the
// coin exchange) and the reveal of a draw's monsters, one after another: the machine
// for a single draw, the capsule ball opening to the monster, its stars and its name.
// The draw popups send the draw; its reply comes back here.
#include <string>
#include <vector>

#include "basecamp/CapsuleReveal.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonFrameLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class LabelAtlas;
class Layer;
class Menu;
class MenuItemSprite;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_Gotcha : public CommonFrameLayer, public CommonPopupCallLayer {
 public:
  enum Button {
    Button_Social = 0,
    Button_Rare = 1,
    Button_Coupon = 2,
    Button_Coin = 3,
    Button_Evolution = 4,
    Button_Check = 5
  };
  static constexpr int kPopupZOrder = 11;

  using CommonFrameLayer::init;
  // Public for createAndInit; build it with create().
  Basecamp_Gotcha() = default;
  bool init() override;
  static Basecamp_Gotcha* create();
  // The capsule draws: rare, social and evolution, single and ten, and the coupon draw.
  static bool isDrawRequest(int requestId);

  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_PopupButton(int type, int tag) override;
  void callback_allTouchEnable(bool enabled) override;

  void menuButtonClicked(engine::Ref* sender);
  // True when the free rare draw can be had now.
  bool updateFreeCnt();

  // --- what tests read ---------------------------------------------------------------
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Layer* getRevealLayer() const { return m_reveal.layer(); }
  engine::Menu* getCheckMenu() const { return m_reveal.checkMenu(); }
  engine::Sprite* getFreeBadge() const { return m_freeBadge; }
  engine::LabelAtlas* getFreeLabel() const { return m_freeLabel; }
  const std::vector<int>& getObtainedIds() const { return m_reveal.queue(); }
  bool isRevealRunning() const { return m_reveal.isRunning(); }
  const std::vector<engine::RefPtr<engine::Node>>& getRevealNodes() const {
    return m_reveal.nodes();
  }

 private:
  void addButton(int tag, const char* picture, const engine::Vec2& position);
  void addCoinBadge();
  void buildReveal();
  void startReveal();
  void endReveal();
  void pressCheck();

  engine::Vec2 m_corner;
  CapsuleReveal m_reveal;
  int m_lastPressedTag = -1;
  engine::Sprite* m_freeBadge = nullptr;
  engine::LabelAtlas* m_freeLabel = nullptr;
  engine::Label* m_eventLabel = nullptr;
};
