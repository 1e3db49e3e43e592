#pragma once
// The selling window of the monster house: twelve sale slots and the total gold beside
// the shared monster list (sale mode) or the shared rune list, which two tabs switch.
// A tap on a monster or a rune in a list or in a slot puts it into the sale or takes it
// out; the sell button asks first and then sends every item in one request. A long
// press on a slot's monster shows its summary.
#include <array>
#include <map>

#include "engine/base/RefPtr.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

class MonsterBox;
class RuneBox;
namespace engine {
class LabelAtlas;
class MenuItemSprite;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampHomeSell : public CommonTwoFrameLayer,
                         public CommonPopupCallLayer,
                         public LongTouchCheckerDelegate {
 public:
  static constexpr int kSlotCount = 12;
  static constexpr int kSellButtonTag = 0;
  static constexpr int kLockedText = 239;
  static constexpr int kConfirmText = 109;
  // What a slot holds (its tag).
  enum SlotContent { Slot_Empty = 0, Slot_Monster = 1, Slot_Rune = 2 };
  // Which list shows (setInvenType).
  enum ShownList { Shown_Runes = 0, Shown_Monsters = 1 };
  // What the lists report (callback_twoFrameLayer).
  enum ListOp {
    Op_Close = 0,
    Op_Monster = 1,
    Op_Rune = 2,
    Op_MonsterList = 4,
    Op_RuneList = 5,
  };

  // Public for createAndInit; build it with create().
  BasecampHomeSell() = default;
  ~BasecampHomeSell() override;
  bool init() override;
  static BasecampHomeSell* create();

  // LongTouchCheckerDelegate: a long press on a slot's monster shows its summary.
  void touchCheckDetect() override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void comeInEnd() override;
  void moveOutEnd() override;
  // On: only the shown list takes touches; off: neither does.
  void setTouchEnabled(bool enabled) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Put into the sale or taken out; locked monsters are refused with a message, team
  // members and fitted runes ignored, and a thirteenth item changes nothing.
  void selectMonster(MonsterBox* card);
  void selectRune(RuneBox* card);
  // The total of the selected items and the sell button.
  void updateSellPrice();
  // Sends the sale.
  void selectSell();
  void setInvenType(int shown);

  // --- what tests read -----------------------------------------------------------------
  int getShownList() const { return m_shownList; }
  int getSelectedCount() const;
  engine::Sprite* getSlot(int index) const;
  engine::MenuItemSprite* getSellButton() const { return m_sellButton; }
  engine::LabelAtlas* getPriceLabel() const { return m_priceLabel; }

 private:
  void menuButtonClicked(engine::Ref* sender);
  void addTabs();
  engine::Sprite* firstEmptySlot() const;
  // Empties every slot holding that content and seq.
  void emptySlots(int content, int seq);
  void emptySlot(engine::Sprite* slot);
  // The slot under a world point; null elsewhere.
  engine::Sprite* slotAt(const engine::Vec2& world) const;
  // After a refused sale: items the game state no longer lets go leave the sale.
  void recheckSale();
  void showMessage(const char* text);

  std::map<int, engine::RefPtr<MonsterBox>> m_monsters;  // seq -> list card
  std::map<int, engine::RefPtr<RuneBox>> m_runes;        // seq -> list box
  std::array<engine::Sprite*, kSlotCount> m_slots{};
  std::array<engine::RefPtr<engine::Node>, 4> m_tabNodes;
  engine::MenuItemSprite* m_sellButton = nullptr;
  engine::LabelAtlas* m_priceLabel = nullptr;
  int m_shownList = -1;
  engine::Sprite* m_touchedSlot = nullptr;
};
