#pragma once
// The shared list of the player's monsters that every monster screen shows in the right
// half of its two-half window. It holds one card per held monster for the whole run
// (the monster store keeps it in step as replies add, change or delete monsters), and
// shows, hides, greys and marks them by the mode its owner sets, sorted by one of six
// buttons. A tap on a card is reported to the owner, a long press opens the monster
// summary popup, and the box mode offers the inventory extension.
//
// The list keeps no selection and no limits of its own: each owner decides what a tap
// means and sets the cards' selection marks.
#include <json/value.h>

#include <vector>

#include "basecamp/ListPanelParts.h"
#include "core/MonsterListListener.h"
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Sprite;
}  // namespace engine
class CommonTwoFrameLayer;
class MonsterBox;
class ScrollLayer;

class MonsterInvenLayer : public CommonLayer,
                          public CommonPopupCallLayer,
                          public LongTouchCheckerDelegate,
                          public MonsterListListener,
                          public SharedWindow<MonsterInvenLayer> {
 public:
  enum InventoryType {
    Inven_Box = 0,
    Inven_TeamPage = 1,
    Inven_ArenaDeck = 2,
    Inven_GuildDeck = 3,
    Inven_TowerDeck = 4,
    Inven_Fusion = 5,
    Inven_EvolutionBase = 6,
    Inven_Enchant = 7,
    Inven_EvolutionMaterial = 8,
    Inven_Sale = 9,
    Inven_RuneFitting = 10,
  };
  enum SortOrder {
    Sort_Acquisition = 0,
    Sort_Rarity = 1,
    Sort_Species = 2,
    Sort_Attribute = 3,
    Sort_Hp = 5,
    Sort_Attack = 6,
  };
  // What the list reports to its owner (callback_twoFrameLayer).
  enum ReportOp { Report_Close = 0, Report_CardTapped = 1, Report_SecondTab = 5 };

  static constexpr float kCardScale = 0.85f;
  static constexpr float kCardGap = 6.0f;
  static constexpr float kGridLeft = 8.0f;
  static constexpr int kColumns = 5;
  static constexpr float kOffGrid = listpanel::kOffGrid;
  static constexpr int kSortButtonCount = 6;
  static constexpr int kSummaryZOrder = 10;

  // One shown card in sorting.
  struct MonsterList {
    int seq = 0;
    int monId = 0;
    int key = 0;
    bool team = false;
    MonsterBox* card = nullptr;
  };
  // The order of two shown cards: by key in the order's direction, then monster id
  // and seq ascending.
  static bool sortsBefore(const MonsterList& a, const MonsterList& b, bool descending);
  // The sort order of a sort button, and the button of a sort order; -1 outside.
  static int sortOrderOfButton(int button);
  static int buttonOfSortOrder(int order);

  ~MonsterInvenLayer() override;
  bool init() override;
  // The list lives inside its owner's window: it never becomes the scene's current layer.
  void onEnter() override;
  void onExit() override;

  // Touch on, the mode stored, and a redraw with the scroll kept and the marks cleared.
  void setInventoryType(int type, int subValue, const Json::Value& extra);
  void monDrawUpdate(bool keepScroll, bool keepSelection);
  // The selection mark of the card of that seq, when there is one.
  void setShowSelect(int seq, int mark);
  void setSortOrder(int order);

  // MonsterListListener: the monster store's changes. None of them redraws.
  void addMonster(const UserMonster* monster) override;
  void updateMonster(int seq) override;
  void removeMonster(int seq) override;

  // False without a card of that seq, else whether the last tower redraw let it go.
  bool isExistMonster(int seq) const;
  // Adds hidden blank slots up to `count`.
  void setInvenSize(int count) override;
  // Team marks by the selected page (team-page mode) or the deck of the mode.
  void update2partySetting();
  // Cards, in list order, of the monster ids asked for (each entry matched once), with
  // `freeOnly` only unlocked cards in no team or deck and without a mark; the seqs of
  // `excluded` are skipped.
  std::vector<MonsterBox*> getMonsterBox(std::vector<int> monIds, bool freeOnly,
                                         const std::vector<int>& excluded) const;
  engine::Vec2 getScrollLayerPosition() const;
  void setScrollLayerPosition(const engine::Vec2& position);

  // CommonLayer: the replies of the list's own requests, handed on by the owner.
  void callback_network(int requestId, int subId) override;
  // CommonPopupCallLayer
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  // LongTouchCheckerDelegate
  void touchCheckDetect() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // The back key does nothing on the list.
  bool keyBackClicked() override { return false; }

  // --- what owners and tests read ---------------------------------------------------
  int getInventoryType() const { return m_type; }
  int getSubValue() const { return m_subValue; }
  int getSortOrder() const { return m_sortOrder; }
  // The card of that seq; null when there is none.
  MonsterBox* getCard(int seq) const;
  const std::vector<MonsterBox*>& getCards() const { return m_cards; }
  // The seqs shown by the last redraw, in their places.
  const std::vector<int>& getShownSeqs() const { return m_shown; }
  MonsterBox* getEmptySlotCard() const { return m_emptySlot; }
  MonsterBox* getAddSlotCard() const { return m_addSlot; }
  const std::vector<engine::Sprite*>& getBlankSlots() const { return m_blankSlots; }
  engine::LabelAtlas* getCountLabel() const { return m_countLabel; }
  engine::Sprite* getPanel() const { return m_panel; }
  engine::Sprite* getSortButton(int button) const;
  engine::Sprite* getSortGlow() const { return m_sortGlow; }
  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // Whether a card is placed in the grid (not parked off it).
  static bool isPlaced(const engine::Node* node);

 private:
  friend class SharedWindow<MonsterInvenLayer>;
  MonsterInvenLayer() = default;

  // Whether a held monster of that row shows in the current mode, and greyed.
  bool showsInMode(const MonsterBox& card, bool& gray) const;
  bool passesTowerRule(const MonsterBox& card) const;
  // The team flag of the mode's own page or deck; null: the card's own (any team).
  bool teamOfMode(int seq, bool& team) const;
  int sortKey(const MonsterBox& card) const;
  int bottomLineOfSort() const;
  void placeAt(engine::Node* node, int place) const;
  void updateCountLabel();
  void moveSortGlow();
  CommonTwoFrameLayer* owner() const;
  void report(int op, int value, engine::Node* node);
  bool inScrollArea(const engine::Vec2& world) const;
  // The first placed card of the array under a world point; null when none.
  MonsterBox* cardAt(const engine::Vec2& world) const;
  void touchOnPanel(const engine::Vec2& world);

  engine::LayerColor* m_root = nullptr;
  engine::Sprite* m_panel = nullptr;
  engine::Sprite* m_sortButtons[kSortButtonCount] = {};
  engine::Sprite* m_sortGlow = nullptr;
  ScrollLayer* m_scroll = nullptr;
  std::vector<MonsterBox*> m_cards;  // children of the scroll content
  std::vector<int> m_shown;
  MonsterBox* m_emptySlot = nullptr;
  MonsterBox* m_addSlot = nullptr;
  std::vector<engine::Sprite*> m_blankSlots;
  engine::LabelAtlas* m_countLabel = nullptr;
  engine::Size m_cardSize;

  int m_type = Inven_Box;
  int m_sortOrder = Sort_Acquisition;
  int m_subValue = 0;
  Json::Value m_extra;
  bool m_touchInArea = false;
};
