#pragma once
// The guild window, opened from the hub's guild building (or by the hub itself when it
// is entered again after a guild match battle). A column of buttons at the top right,
// set by whether the player belongs to a guild, asks the server for the chosen guild
// function and opens its screen when the reply arrives: guild creation (popup 45),
// search, information and members above this window; ranking and the guild match as
// two-panel windows that slide in while the buttons slide out to the right.
#include <array>

#include "framework/CommonFrameLayer.h"
#include "framework/CommonPopupCallLayer.h"

class CommonTwoFrameLayer;
namespace engine {
class MenuItemSprite;
class Ref;
}  // namespace engine

class Basecamp_guild : public CommonFrameLayer, public CommonPopupCallLayer {
 public:
  enum Button {
    Button_Create = 0,
    Button_Search = 1,
    Button_PointShop = 2,
    Button_Ranking = 3,
    Button_Information = 4,
    Button_Members = 5,
    Button_GuildMatch = 6,
  };
  static constexpr int kButtonCount = 7;
  static constexpr float kSlideSeconds = 0.2f;
  // Where a button lies that the player's guild state does not offer.
  static constexpr float kHiddenOffset = 500.0f;

  // Public for createAndInit; build it with create().
  Basecamp_guild() = default;
  // `fromBattle`: the hub was entered again after a guild match battle.
  static Basecamp_guild* create(bool fromBattle);

  using CommonFrameLayer::init;
  virtual bool init(bool fromBattle);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void onExit() override;

  // Places the buttons for the player's guild state.
  void updateButton();
  void menuButtonClicked(engine::Ref* sender);
  // The two-panel window the last pressed button asks for; null for the others.
  CommonTwoFrameLayer* changeLayer();
  // Hands the screen to the two-panel window of changeLayer().
  void moveOut();
  // The two-panel window has slid out: the buttons come back.
  void comeIn();
  void comeInEnd();

  bool isAfterMatch() const { return m_fromBattle; }
  int getSelectTag() const { return m_selectTag; }
  engine::MenuItemSprite* getButton(int tag) const;

 private:
  void requestGuildInfo(int guildId);
  void onGuildCreated(int state);
  void onGuildInfo(int state);

  int m_selectTag = 0;
  bool m_fromBattle = false;
  std::array<engine::MenuItemSprite*, kButtonCount> m_buttons{};
};
