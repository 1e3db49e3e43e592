#pragma once
// The laboratory's rune screen: the shared monster list on the right half in rune-fitting
// mode; on the left the chosen monster's rune board of 4 by 4 cells, open or closed, with
// the runes fitted to it. The rune button swaps the right half to the rune list; a free
// rune picked there lands on the first cell where it fits, can be dragged to another
// (it snaps to the nearest cell where it fits) and is fitted with the fit button
// ("/monsterRuneEquip"). A fitted rune tapped on the board shows its details in the rune
// list, which offers its removal for gold or its destruction ("/monsterRuneUnEquip").
#include <array>

#include "basecamp/RuneBoard.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

class MonsterBox;
class RuneBox;
namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampLabRune : public CommonTwoFrameLayer,
                        public CommonPopupCallLayer,
                        public LongTouchCheckerDelegate {
 public:
  enum ButtonTag { Button_RuneList = 1, Button_Fit = 3 };
  enum RightFrame { Frame_Monsters = 0, Frame_Runes = 1 };
  static constexpr int kFittedRuneText = 117;
  static constexpr int kGoldShortText = 166;
  static constexpr int kFirstVisitEvent = 5110;
  static constexpr int kFirstRuneListEvent = 5111;
  static constexpr int kFirstFittingEvent = 5112;
  static constexpr float kSwapSeconds = 0.2f;

  // Public for createAndInit; build it with create().
  BasecampLabRune() = default;
  ~BasecampLabRune() override;
  bool init() override;
  static BasecampLabRune* create();

  // The list's card of a monster: another one is chosen, the chosen one let go.
  void selectMonster(MonsterBox* listCard);
  // The rune of `seq` picked in the rune list (its box marked): placed on the first cell
  // where it fits, which counts as chosen; nothing more when it fits nowhere.
  void selectRune(int seq, RuneBox* box);
  // The chosen monster's fitted runes drawn afresh over the open and closed cells.
  void setEquipRune();
  void menuButtonClicked(engine::Ref* sender);

  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_allTouchEnable(bool enabled) override;
  void touchCheckDetect() override;
  void comeInEnd() override;
  void moveOutEnd() override;
  void setTouchEnabled(bool enabled) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // --- what tests read ---------------------------------------------------------------
  int getMonsterSeq() const { return m_monsterSeq; }
  MonsterBox* getBigCard() const { return m_bigCard; }
  engine::Node* getBoard() const { return m_leftPicture; }
  const RuneBoard::Cells& getCells() const { return m_cells; }
  // The fitted rune drawn under `anchor`; null for none.
  engine::Sprite* getFittedRune(int anchor) const { return m_fitted[anchor]; }
  engine::Sprite* getCellPicture(int cell) const { return m_cellPictures[cell]; }
  int getRuneSeq() const { return m_runeSeq; }
  engine::Sprite* getDraggedIcon() const { return m_dragged; }
  int getChosenAnchor() const { return m_anchor; }
  int getRightFrame() const { return m_rightFrame; }
  engine::Sprite* getGlow() const { return m_glow; }
  engine::MenuItemSprite* getButton(int tag) const;

 private:
  engine::MenuItemSprite* addButton(int tag, const char* textPicture);
  void clearBoard();
  // The rune choice undone: its icon gone, the fit button off, the details emptied.
  void releaseRune();
  void placeIcon(int anchor);
  void showRuneList();
  void showMonsterList();
  // The right half slides out, `swap` fills it, and it slides back.
  void swapRightFrame(void (BasecampLabRune::*swap)());
  void fillRuneList();
  void fillMonsterList();
  void tapBoard(const engine::Vec2& local);
  void fit();
  void takeOff(int runeSeq, int destroy);
  void playFittingEffect();
  void playEvent(int eventId);
  // The fitted rune whose shape covers the point of the board; -1 for none.
  int fittedAnchorAt(const engine::Vec2& local) const;

  int m_monsterSeq = 0;
  engine::RefPtr<MonsterBox> m_listCard;
  MonsterBox* m_bigCard = nullptr;
  engine::Node* m_boardContent = nullptr;
  RuneBoard::Cells m_cells{};
  std::array<engine::Sprite*, RuneBoard::kCellCount> m_cellPictures{};
  std::array<engine::Sprite*, RuneBoard::kCellCount> m_fitted{};
  int m_runeSeq = 0;
  int m_runeTile = 0;
  // The chosen rune's box in the rune list (boxes live for the run).
  RuneBox* m_runeBox = nullptr;
  engine::Sprite* m_dragged = nullptr;
  int m_anchor = -1;
  bool m_dragging = false;
  bool m_touchOnCard = false;
  int m_rightFrame = Frame_Monsters;
  engine::Sprite* m_glow = nullptr;
  engine::MenuItemSprite* m_runeListButton = nullptr;
  engine::MenuItemSprite* m_fitButton = nullptr;
  // The anchor the last fitting asked for, for its effect.
  int m_fittedAnchor = -1;
};
