#pragma once
// The raid window, opened by the hub on the raid list's reply (and again after a raid
// battle, on the tab the player left). Three tabs: ordinary raids, special raids (opened
// with the special key) and the attribute-piece workshop. Each raid is a box with its
// boss, remaining health, countdown and two buttons: the damage ranking or the effect
// picture, and the entry (through the team-choice popup) or, once the raid is over, its
// reward box. The player's own raid comes first; without one the first box opens the key
// popup. In the workshop six attribute pieces are turned into monsters, revealed one by
// one in a capsule animation over the window.
#include <string>
#include <vector>

#include "basecamp/CapsuleReveal.h"
#include "basecamp/TeamBattleOwner.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/LongTouchCheckerDelegate.h"
#include "network/FriendRaidInfo.h"

class ScrollLayer;
namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_Raid : public CommonFrame2Layer,
                      public CommonPopupCallLayer,
                      public LongTouchCheckerDelegate,
                      public TeamBattleOwner {
 public:
  enum Tab { Tab_Raid = 0, Tab_SpecialRaid = 1, Tab_Workshop = 2 };
  // Tags inside a raid box's content node.
  enum BoxTag {
    Box_Content = 10,
    Box_Boss = 1,
    Box_HpBar = 3,
    Box_LeftButton = 5,
    Box_RightButton = 6,
    Box_Info = 7,
  };
  static constexpr int kTabCount = 3;
  static constexpr int kSpecialKey = 49;
  static constexpr float kBoxWidth = 154.0f;
  static constexpr float kBoxHeight = 257.0f;
  static constexpr float kBoxStep = 162.0f;
  // The inner frame of a box: its height and its centre above the box's.
  static constexpr float kInnerBoxHeight = 146.0f;
  static constexpr float kInnerBoxY = 54.0f;
  static constexpr int kDescriptionTag = 8;
  static constexpr int kRankBoxTag = 9;
  static constexpr int kRankCloseTag = 11;
  static constexpr int kRankListTag = 12;
  static constexpr int kEffectLayerTag = 0;
  static constexpr int kFirstPiece = 63;
  static constexpr int kPieceCount = 6;
  static constexpr int kMakeButtonTag = 3;
  static constexpr int kCheckButtonTag = 4;
  static constexpr int kOpenScript = 5207;

  // Public for createAndInit; build it with create().
  Basecamp_Raid() = default;
  ~Basecamp_Raid() override;
  // Null when set-up fails.
  static Basecamp_Raid* create();

  void drawFrame() override;
  void closeButtonClicked(engine::Ref* sender) override;
  void close() override;
  bool keyBackClicked() override;
  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_allTouchEnable(bool enabled) override;
  void touchCheckDetect() override;
  void startBattle() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void setRaidType(int tab);
  void menuButtonClicked(engine::Ref* sender);
  void drawRaid();
  void drawRankList();
  void rankLayerClose();
  void startRaidRewardEffect();
  void endRaidRewardEffect();
  void removeBack();
  // The workshop tab.
  void drawMonsterPiece();
  void drawPieceInfo(int attribute);

  // The raids a tab lists, in the order shown: tab 0 the ordinary keys' raids, tab 1 the
  // special key's, neither collected nor finished without the player; the player's own
  // raid (the first of `account`) moved to the front.
  static std::vector<FriendRaidInfo> raidsOfTab(const std::vector<FriendRaidInfo>& raids, int tab,
                                                int account);
  // "hh:mm:ss" of the seconds left, never below zero.
  static std::string countdownText(int remainSeconds);
  // A ranking row's name colour by its position: the first, the next three and the rest
  // on the ordinary tab; on the special tab by percentile (up to 10, up to 30, above).
  static engine::Color3B rankNameColour(int tab, int index, int rowCount);
  // value * 100 / most, 0 when there is no most.
  static float percentOf(int value, int most);

  // --- what tests read ---------------------------------------------------------------
  int getTab() const { return m_tab; }
  engine::MenuItemSprite* getTabButton(int tab) const { return m_tabs[tab]; }
  const std::vector<FriendRaidInfo>& getRaidList() const { return m_raids; }
  // The raid boxes in order (the open-a-raid box first when there is one).
  const std::vector<engine::Node*>& getBoxes() const { return m_boxes; }
  bool hasOpenRaidBox() const { return m_hasOpenBox; }
  const FriendRaidInfo* getChosenRaid() const { return m_chosen; }
  engine::LayerColor* getRankLayer() const { return m_rankLayer; }
  const std::vector<engine::Label*>& getCountdowns() const { return m_countdowns; }
  bool isRewardEffectRunning() const { return m_rewardEffect; }
  bool isCapsuleRunning() const { return m_reveal.isRunning(); }
  int getSelectedPiece() const { return m_selectedPiece; }
  engine::MenuItemSprite* getMakeButton() const { return m_makeButton; }
  engine::Node* getPieceRow(int attribute) const;
  engine::Node* getCapsuleLayer() const;
  engine::MenuItemSprite* getCheckButton() const { return m_checkButton; }
  const std::vector<int>& getRevealQueue() const { return m_reveal.queue(); }
  const std::vector<engine::RefPtr<engine::Node>>& getRevealNodes() const {
    return m_reveal.nodes();
  }

 private:
  // A left-to-right bar of `picture` at `percent`.
  static engine::ProgressTimer* gaugeBar(const char* picture, float percent);
  engine::Node* drawRaidDungeon(const FriendRaidInfo& raid, float x);
  engine::Node* drawRaidMenu(float x);
  void drawRankSlot(engine::Node* row, int index, bool own);
  void startRaidOpenEffect();
  void playKeyEffect();
  void enableTabs(bool enabled);
  void selectTabButton(int tab);
  void updateCountdowns(float dt);
  void tapRaidList(const engine::Vec2& point);
  void tapBox(engine::Node* box, const engine::Vec2& point);
  void showDescription(const FriendRaidInfo& raid);
  void removeDescription();
  void sendForRaid(int requestId, const FriendRaidInfo& raid);
  // A refused reply shows the server's message; true when it was refused.
  bool refusedWithMessage();
  const FriendRaidInfo* raidOfBox(const engine::Node* box) const;
  void skipRewardEffect();

  // The workshop (Basecamp_RaidWorkshop.cpp).
  void buildCapsuleLayer();
  void makeButtonPressed();
  void refreshPieceRow(int attribute);
  void startReveal();
  void checkButtonPressed();
  void closeCapsule();
  int pieceCount(int attribute) const;
  int pieceRequired(int attribute) const;

  int m_tab = Tab_Raid;
  engine::MenuItemSprite* m_tabs[kTabCount] = {};
  std::vector<FriendRaidInfo> m_raids;
  std::vector<engine::Node*> m_boxes;
  bool m_hasOpenBox = false;
  const FriendRaidInfo* m_chosen = nullptr;
  ScrollLayer* m_list = nullptr;
  ScrollLayer* m_rankList = nullptr;
  engine::LayerColor* m_rankLayer = nullptr;
  std::vector<engine::Label*> m_countdowns;
  std::vector<int> m_countdownSeconds;
  bool m_rewardEffect = false;
  bool m_tabsTouchable = true;
  engine::Node* m_listRoot = nullptr;  // what a tab draws on the board

  // Workshop and reveal.
  int m_selectedPiece = -1;
  engine::Node* m_pieceLeft = nullptr;
  engine::Node* m_pieceRight = nullptr;
  engine::Sprite* m_pieceGlow = nullptr;
  engine::Menu* m_pieceMenu = nullptr;
  engine::MenuItemSprite* m_makeButton = nullptr;
  engine::MenuItemSprite* m_checkButton = nullptr;
  CapsuleReveal m_reveal;
};
