#pragma once
// The deck battle's window: the registration screen, four picking steps (three offers
// of the server's for each slot, the last slot the leader) and the start screen, with
// the win streak against its ten reward rows. Its entry registers the deck
// ("/deckBattleParty") and enters the fight ("/deckBattleEnt"), then changes to the
// battle. After a win the result screen opens it again on the start screen.
#include <array>

#include "framework/CommonFrameLayer.h"
#include "framework/CommonPopupCallLayer.h"

class ScrollLayer;
namespace engine {
class Layer;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_DeckBattleSelectMonster : public CommonFrameLayer, public CommonPopupCallLayer {
 public:
  enum State {
    State_Slot0 = 0,
    State_Leader = 3,  // the last pick
    State_Registration = 4,
    State_Registered = 5,
    State_AfterWin = 6,
  };
  enum ButtonTag {
    Button_Select = 0,
    Button_Info0 = 2,
    Button_SignUp = 5,
    Button_Entry = 6,
    Button_PickedEntry = 7,
  };
  static constexpr int kSlotCount = 4;
  static constexpr int kOffersPerSlot = 3;
  static constexpr int kRewardRows = 10;
  static constexpr int kCardTag = 2;
  static constexpr int kActiveFrameTag = 1;
  static constexpr float kOfferSpacing = 190.0f;
  static constexpr float kOfferRowHeight = 170.0f;
  static constexpr const char* kNoPickText = "몬스터를 선택하세요*";

  // Public for createAndInit; build it with create().
  Basecamp_DeckBattleSelectMonster() = default;
  // The window in `state` (the caller activates it); null when set-up fails.
  static Basecamp_DeckBattleSelectMonster* create(int state);

  using CommonFrameLayer::init;
  virtual bool initWithType(int state);
  void callback_allTouchEnable(bool enabled) override;
  void closeButtonClick(engine::Ref* sender) override;
  void callback_network(int requestId, int subId) override;
  void setTouchEnabled(bool enabled) override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void setCurrentState(int state);
  void menuButtonClicked(engine::Ref* sender);

  // --- what tests read ---------------------------------------------------------------
  int getState() const { return m_state; }
  int getHighlighted() const { return m_highlighted; }
  int getChosen(int slot) const { return m_chosen[static_cast<size_t>(slot)]; }
  // Offer k of the shown slot (null where its monster has no row, or off the picking steps).
  engine::SkeletonAnimation* getOffer(int k) const { return m_offers[static_cast<size_t>(k)]; }
  engine::Sprite* getSlotBox(int slot) const { return m_slotBoxes[static_cast<size_t>(slot)]; }
  engine::Sprite* getChoiceMarker() const { return m_choiceMarker; }
  // A button by its tag; null for another tag.
  engine::MenuItemSprite* getButton(int tag) const;
  ScrollLayer* getRewardList() const { return m_rewardList; }
  engine::Layer* getStartLayer() const { return m_startLayer; }

 private:
  void setMonsterList(int slot);
  void setStartDeckBattleLayer(int state);
  void highlightOffer(int k);
  void selectOffer();
  void showSummary(int k);
  void sendRegistration();
  engine::MenuItemSprite* addButton(engine::Menu* menu, int tag, const char* textPicture,
                                    const engine::Vec2& position);
  void addRewardList(engine::Node* panel);

  int m_state = State_Registration;
  int m_highlighted = -1;
  std::array<int, kSlotCount> m_chosen{{-1, -1, -1, -1}};
  std::array<engine::SkeletonAnimation*, kOffersPerSlot> m_offers{};
  engine::Sprite* m_choiceMarker = nullptr;
  std::array<engine::Sprite*, kSlotCount> m_slotBoxes{};
  engine::Layer* m_slotLayer = nullptr;
  engine::Layer* m_offerLayer = nullptr;
  engine::Layer* m_startLayer = nullptr;
  engine::Menu* m_buttonMenu = nullptr;
  engine::MenuItemSprite* m_selectButton = nullptr;
  engine::MenuItemSprite* m_pickedEntryButton = nullptr;
  std::array<engine::MenuItemSprite*, kOffersPerSlot> m_infoButtons{};
  engine::MenuItemSprite* m_signUpButton = nullptr;
  engine::MenuItemSprite* m_entryButton = nullptr;
  ScrollLayer* m_rewardList = nullptr;
  bool m_listTouched = false;
};
