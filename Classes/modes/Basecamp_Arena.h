#pragma once
// The arena window, opened from the hub's arena building (and by the hub itself when it
// is entered again after an arena battle). Four buttons down the right edge (fight,
// current ranking, last season's ranking, season rewards) slide the window aside for
// their screen; a badge on the fight button counts the defence losses not yet seen.
// A closed or settling season refuses the fight and the current ranking.
#include <array>

#include "framework/CommonFrameLayer.h"
#include "framework/CommonPopupCallLayer.h"

class BasecampBadge;
class CommonTwoFrameLayer;
namespace engine {
class MenuItemSprite;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_Arena : public CommonFrameLayer, public CommonPopupCallLayer {
 public:
  enum Button {
    Button_Fight = 0,
    Button_Ranking = 1,
    Button_LastRanking = 2,
    Button_Rewards = 3,
  };
  static constexpr int kButtonCount = 4;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr int kQuestPlace = 4;
  static constexpr int kSeasonClosedText = 86;
  static constexpr int kFirstVisitScript = 5107;
  static constexpr int kOpenScript = 5108;
  static constexpr int kScriptZOrder = 20;

  // Public for createAndInit; build it with create().
  Basecamp_Arena() = default;
  // `fromBattle`: the hub was entered again after an arena battle. Null when set-up fails.
  static Basecamp_Arena* create(bool fromBattle);

  using CommonFrameLayer::init;
  virtual bool init(bool fromBattle);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void notifyEventEnd(int eventId) override;
  void callback_network(int requestId, int subId) override;
  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  void menuButtonClicked(engine::Ref* sender);
  // The screen of the chosen button; null when it cannot be built.
  CommonTwoFrameLayer* changeLayer();
  // Hands the screen to the chosen button's screen.
  void moveOut();
  // The chosen screen has slid out: the buttons come back.
  void comeIn();
  void refreshCnt();

  bool isFromBattle() const { return m_fromBattle; }
  int getSelectTag() const { return m_selectTag; }
  engine::MenuItemSprite* getButton(int tag) const;
  BasecampBadge* getBadge() const { return m_badge; }

 private:
  // A season that is closed or settling is refused with a message.
  void moveOutWhileSeasonOpen();
  int unlockLevel() const;
  void playScript(int eventId);

  bool m_fromBattle = false;
  int m_selectTag = 0;
  BasecampBadge* m_badge = nullptr;
  std::array<engine::MenuItemSprite*, kButtonCount> m_buttons{};
};
