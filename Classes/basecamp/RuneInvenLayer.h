#pragma once
// The shared list of the player's runes that the sale screen and the rune fitting
// screen show in the right half of their two-half windows. It holds one box per rune
// for the whole run (the game state's rune readers hand every rune to it), shows or
// hides them by the mode its owner sets, sorts them by one of four tabs, reports a tap
// on a rune to its owner, shows the details of the chosen rune under the list and
// offers destroying or removing a rune fitted to a monster.
//
// The list keeps no limits of its own: each owner decides what a tap means.
#include <vector>

#include "basecamp/ListPanelParts.h"
#include "core/RuneListListener.h"
#include "core/SharedWindow.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class CommonTwoFrameLayer;
class RuneBox;
class ScrollLayer;

class RuneInvenLayer : public CommonLayer,
                       public CommonPopupCallLayer,
                       public RuneListListener,
                       public SharedWindow<RuneInvenLayer> {
 public:
  enum InventoryType { Inven_Sale = 0, Inven_RuneFitting = 1 };
  enum SortTab { Sort_Newest = 0, Sort_Grade = 1, Sort_Shape = 2, Sort_Option = 3 };
  // What the list reports to its owner (callback_twoFrameLayer).
  enum ReportOp {
    Report_SaleClose = 0,
    Report_RuneTapped = 2,
    Report_MonsterList = 4,
    Report_Remove = 6,
    Report_Destroy = 7,
    Report_Close = 8,
  };
  // The detail buttons' tags.
  enum DetailButton { Detail_Destroy = 0, Detail_Remove = 1 };

  static constexpr int kTabCount = 4;
  static constexpr int kFirstTabTag = 2;
  static constexpr int kColumns = 5;
  static constexpr float kOffGrid = listpanel::kOffGrid;

  // One shown box in sorting.
  struct RuneList {
    int seq = 0;
    int grade = 0;
    int key = 0;
    RuneBox* box = nullptr;
  };
  // The order of two shown boxes: key, grade and seq, each descending.
  static bool sortsBefore(const RuneList& a, const RuneList& b);

  ~RuneInvenLayer() override;
  bool init() override;
  // The list lives inside its owner's window: it never becomes the scene's current layer.
  void onEnter() override;
  void onExit() override;
  // The tabs follow the list's touch.
  void setTouchEnabled(bool enabled) override;

  // Touch on, the mode stored, and a redraw with the scroll kept.
  void setInventoryType(int type);
  void runeDrawUpdate(bool keepScroll);
  void setSlectRune(RuneBox* box) { m_selected = box; }
  // Forgets the owner's chosen box and clears every box's chosen-rune mark.
  void runeSelectFree();
  // The details of a held rune under the list; any other number empties them.
  void setRuneInfoLayer(int seq);

  // RuneListListener: a rune of a reply; a new one gets a hidden box. No redraw.
  void addRune(const UserRune* rune) override;

  // CommonPopupCallLayer
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // The back key does nothing on the list.
  bool keyBackClicked() override { return false; }

  // --- what owners and tests read ---------------------------------------------------
  int getInventoryType() const { return m_type; }
  int getSortTab() const { return m_sortTab; }
  RuneBox* getSelectRune() const { return m_selected; }
  // The rune whose details show with the detail buttons; -1 when none.
  int getDetailRune() const { return m_detailSeq; }
  // The box of that seq; null when there is none.
  RuneBox* getBox(int seq) const;
  const std::vector<RuneBox*>& getBoxes() const { return m_boxes; }
  // The seqs shown by the last redraw, in their places.
  const std::vector<int>& getShownSeqs() const { return m_shown; }
  engine::LabelAtlas* getCountLabel() const { return m_countLabel; }
  engine::Sprite* getPanel() const { return m_panel; }
  engine::MenuItemSprite* getTab(int tab) const;
  engine::Node* getDetailPanel() const { return m_detail; }
  // The detail button of that tag while one shows; null otherwise.
  engine::Sprite* getDetailButton(int tag) const;
  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // Whether a box is placed in the grid (not parked off it).
  static bool isPlaced(const engine::Node* node);

 private:
  friend class SharedWindow<RuneInvenLayer>;
  RuneInvenLayer() = default;

  bool showsInMode(int seq) const;
  int sortKey(const RuneBox& box) const;
  void menuButtonClicked(engine::Ref* sender);
  void selectTab(int tab);
  void updateCountLabel(int shown);
  CommonTwoFrameLayer* owner() const;
  void report(int op, int value, engine::Node* node);
  void setOwnerTouch(bool enabled);
  bool inScrollArea(const engine::Vec2& world) const;
  // The first placed box under a world point; null when none.
  RuneBox* boxAt(const engine::Vec2& world) const;
  // A touch ended on the panel at a point of the panel.
  void touchEndOnPanel(const engine::Vec2& world);
  bool touchDetailButton(const engine::Vec2& world);

  engine::LayerColor* m_root = nullptr;
  engine::Sprite* m_panel = nullptr;
  engine::Menu* m_tabMenu = nullptr;
  engine::MenuItemSprite* m_tabs[kTabCount] = {};
  engine::Node* m_detail = nullptr;
  ScrollLayer* m_scroll = nullptr;
  std::vector<RuneBox*> m_boxes;  // children of the scroll content
  std::vector<int> m_shown;
  engine::LabelAtlas* m_countLabel = nullptr;

  int m_type = Inven_Sale;
  int m_sortTab = Sort_Newest;
  RuneBox* m_selected = nullptr;
  int m_detailSeq = -1;
  bool m_touchInArea = false;
};
