#pragma once
// The arena's opponent screen, slid in by the arena window for its fight button. The
// right half shows three lists in tabs: the season's opponents, the player's attack
// records and the defence records, a lost defence with a revenge button. The left half
// shows the season countdown, the player's record, the ranking line and the defence
// team, whose button swaps both halves for the defence-team editor and the monster
// list. A fight or a revenge confirmed in the team-choice popup sends its entry request;
// the accepted entry stores the opponent and changes to the battle.
#include <map>

#include "basecamp/TeamBattleOwner.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "modes/ArenaScreen.h"
#include "modes/GuildScreen.h"
#include "network/ArenaBattleInfo.h"

class BasecampBadge;
class Basecamp_ArenaTeamSetting;
class ScrollLayer;
namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_ArenaEnemyList : public CommonTwoFrameLayer,
                                public CommonPopupCallLayer,
                                public TeamBattleOwner {
 public:
  enum Tab { Tab_Opponents = 0, Tab_Attacks = 1, Tab_Defences = 2 };
  static constexpr int kTabCount = 3;
  static constexpr float kCardHeight = 88.0f;
  static constexpr int kEditorTag = 1000;
  static constexpr int kSeasonOverText = 86;
  static constexpr int kPopupZOrder = 11;
  // The card's child that starts a fight: the fight icon or the revenge button.
  static constexpr int kFightTag = 0;

  // Public for createAndInit; build it with create().
  Basecamp_ArenaEnemyList() = default;
  static Basecamp_ArenaEnemyList* create();

  bool init() override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void moveOutEnd() override;
  void callback_network(int requestId, int subId) override;
  void setTouchEnabled(bool enabled) override;
  void update(float dt) override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void drawList(int tab);
  engine::Node* getEnemyBox(ArenaBattleInfo* record);
  // After the team-choice popup's own checks.
  void startBattle() override;
  void moveOutArenaInfo();
  void moveOutArenaInfoEnd();
  void moveOutArenaTeamSetting();
  void moveOutArenaTeamSettingEnd();
  void arenaTeamRefresh();
  void refreshCnt();

  // --- what tests read ---------------------------------------------------------------
  int getTab() const { return m_tab; }
  int getChosenOpponent() const { return m_chosenOpponent; }
  bool isRevengeChoice() const { return m_revenge; }
  bool isEditorOpen() const { return m_editorOpen; }
  ScrollLayer* getScrollList() const { return m_window.scrollList; }
  engine::Sprite* getListPanel() const { return m_window.listPanel; }
  engine::Sprite* getTeamButton() const { return m_teamButton; }
  engine::Node* getTeamHolder() const { return m_teamHolder; }
  engine::Label* getTimeLabel() const { return m_timeLabel; }
  engine::Node* getInfoLayer() const { return m_window.infoLayer; }
  BasecampBadge* getBadge() const { return m_badge; }
  Basecamp_ArenaTeamSetting* getEditor() const;

 private:
  void buildTeamBox();
  // The cards of the shown tab's records.
  void drawCards();
  std::map<int, ArenaBattleInfo>& recordsOf(int tab) const;
  void slideHalves(bool outward, bool easeOutBoth);
  void enterBattle(const std::map<int, ArenaBattleInfo>& records);

  GuildScreen::ListWindow m_window;
  engine::Label* m_timeLabel = nullptr;
  BasecampBadge* m_badge = nullptr;
  engine::Sprite* m_teamButton = nullptr;
  engine::Node* m_teamHolder = nullptr;
  int m_tab = -1;
  int m_chosenOpponent = 0;
  bool m_revenge = false;
  bool m_editorOpen = false;
  bool m_seasonOverPending = false;
  GuildScreen::ListTouch m_listTouch;
};
