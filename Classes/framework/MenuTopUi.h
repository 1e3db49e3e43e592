#pragma once
// The top bar of the hub and its windows: the player's rank, nickname and experience,
// stamina and battle points with their refill countdowns, gems, gold, social and guild
// points, and the buttons of the profile, the two recharges and the gem shop. One
// instance moves between screens; its layout type chooses which frames show where. It
// refreshes itself every 0.5 s while attached.
//
// A touch-disable counter keeps the bar untouchable while popups, board windows and
// event scripts are open. It never goes below 0: an unbalanced pop is logged and
// changes nothing. The raise of a popup the bar opened for itself is lowered when the
// bar leaves its screen, so it never outlives a change of scene.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "framework/CommonPopupCallLayer.h"

class HighLightLayer;

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Ref;
}  // namespace engine

class MenuTopUi : public engine::Layer, public CommonPopupCallLayer {
 public:
  // Frames by tag; a frame's button carries the same tag.
  enum Frame {
    Frame_User = 0,
    Frame_Stamina = 1,
    Frame_Gem = 2,
    Frame_Gold = 3,
    Frame_Social = 4,
    Frame_BattlePt = 5,
    Frame_GuildPt = 6,
    kFrameCount = 7
  };
  static constexpr int kLayoutTypeCount = 6;
  static constexpr int kTutorialType = 4;
  static constexpr float kFrameY = -18.0f;
  static constexpr float kOffScreenX = -200.0f;
  static constexpr int kZOrder = 10;

  static MenuTopUi* sharedDirector();

  // The design x of a frame in a layout type (kOffScreenX off the screen).
  static float positionX(int type, int frame);

  // Moves onto `layer` at `zOrder` with layout `type`, refreshed now and every 0.5 s.
  void addTo(engine::Node* layer, int zOrder, int type);
  // Stops the refresh and leaves the screen.
  void removeUI();
  // Another layout; the tutorial type also spotlights the profile button.
  void changeType(int type);
  int getType() const { return m_type; }

  void updateData();
  void setRank();
  void setGem();
  void setGold();
  void setSocialPt();
  void setGuildPt();
  void setNickname(const std::string& nickname);

  void pushTouchDisable();
  void popTouchDisable();
  int getTouchDisableCount() const { return m_touchDisableCount; }

  // The layer's touch and its menu's enabled state.
  void setTouchEnabled(bool enabled) override;
  void menuButtonClicked(engine::Ref* sender);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void onExit() override;

  // What the bar shows.
  engine::Menu* getMenu() const { return m_menu; }
  engine::Node* getFrame(int tag) const { return m_frames[tag]; }
  // The button of a frame (0 profile, 1 stamina, 2 gems, 5 battle points), else null.
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Label* getNicknameLabel() const { return m_nickname; }
  engine::Label* getRankLabel() const { return m_rank; }
  engine::ProgressTimer* getExpBar() const { return m_expBar; }
  engine::Label* getCounterLabel(int tag) const;
  engine::ProgressTimer* getGaugeBar(int tag) const;
  engine::Label* getGaugeValueLabel(int tag) const;
  engine::Label* getGaugeCountdownLabel(int tag) const;
  HighLightLayer* getSpotlight() const { return m_spotlight.get(); }

 private:
  // A refilling value: stamina or battle points.
  struct Gauge {
    engine::ProgressTimer* bar = nullptr;
    engine::Label* value = nullptr;
    engine::Label* countdown = nullptr;
  };

  MenuTopUi() = default;
  bool init() override;
  void buildUserFrame();
  engine::Node* buildFrame(int tag);
  void addPlusButton(int tag);
  void placeFrame(int tag);
  void refreshGauges();
  void showGauge(const Gauge& gauge, int tag, int value, int seconds, int maximum, int period);
  void setCounter(int tag, int value);
  const Gauge* gaugeOf(int tag) const;
  void openGemShop(int zOrder);

  int m_type = 0;
  engine::Layer* m_root = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Node* m_frames[kFrameCount] = {};
  engine::MenuItemSprite* m_plusButtons[kFrameCount] = {};
  engine::Label* m_nickname = nullptr;
  engine::Label* m_rank = nullptr;
  engine::ProgressTimer* m_expBar = nullptr;
  Gauge m_stamina;
  Gauge m_battlePt;
  engine::Label* m_counters[kFrameCount] = {};
  int m_touchDisableCount = 0;
  // The bar raised its own counter for a popup it opened and has not lowered it yet.
  bool m_ownPopupRaise = false;
  engine::RefPtr<HighLightLayer> m_spotlight;
};
