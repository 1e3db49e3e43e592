#pragma once
// The guild match, a two-panel window that the guild window slides in after
// "/guildMatchInfo": on the left the state of the current match, the guild's season
// record and the guild match team (edited in place with the defence-team editor); on
// the right a list with four tabs (opponents, this match's results, the season record
// and the member ranking) and the player's own attack of this match. An opponent's
// attack button runs the match checks, the team-choice popup confirms the team and
// "/guildMatchEnt" leads to the battle scene as guild battle.
#include <json/value.h>

#include "basecamp/TeamBattleOwner.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "modes/GuildScreen.h"

class Basecamp_ArenaTeamSetting;
class ScrollLayer;
struct GuildBattleInfo;
namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_guild_battle : public CommonTwoFrameLayer,
                              public CommonPopupCallLayer,
                              public TeamBattleOwner {
 public:
  enum Tab { Tab_Opponents = 0, Tab_Results = 1, Tab_SeasonRecord = 2, Tab_MemberRank = 3 };
  static constexpr int kTabCount = 4;
  static constexpr int kEditorTag = 1000;
  static constexpr int kAttackButtonTag = 0;
  // The messages of the attack checks and of the refused entries (states 1 to 4).
  static constexpr int kNotStartedText = 318;
  static constexpr int kMatchOverText = 319;
  static constexpr int kAlreadyAttackedText = 313;
  static constexpr int kEntryRefusedTexts[] = {312, 313, 314, 315};

  // Public for createAndInit; build it with create().
  Basecamp_guild_battle() = default;
  static Basecamp_guild_battle* create();

  bool init() override;
  void update(float dt) override;
  void onExit() override;
  void moveOutEnd() override;
  void callback_network(int requestId, int subId) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // TeamBattleOwner: the team is confirmed; the entry is asked for.
  void startBattle() override;

  void teamRefresh();
  // Shows a tab; one above 3 shows the opponents, the tab shown already nothing.
  void drawList(int tab);
  engine::Node* getEnemyBox(GuildBattleInfo* opponent);
  engine::Node* getMatchResult(Json::Value* row);
  engine::Node* getSeasonRecord(Json::Value* row);
  engine::Node* getMemberRank(Json::Value* row);
  engine::Node* makeTitleBar(float width);

  void moveOutInfo();
  void moveOutInfoEnd();
  void moveOutTeamSetting();
  void moveOutTeamSettingEnd();

  // Seconds left in the season's phase; negative once it has run out.
  int timeLeft() const;
  // The countdown line for `left` seconds (never below 0).
  static std::string countdownText(int left);

  // --- what tests read -------------------------------------------------------------------
  int getTab() const { return m_tab; }
  int getEnemyAccount() const { return m_enemyAccount; }
  bool hasAttacked() const { return m_attacked; }
  bool isTeamEditing() const { return m_teamEditing == 1; }
  ScrollLayer* getScrollList() const { return m_window.scrollList; }
  engine::Sprite* getListPanel() const { return m_window.listPanel; }
  engine::Sprite* getTeamButton() const { return m_teamButton; }
  engine::Sprite* getTeamPanel() const { return m_teamPanel; }
  engine::Label* getTimerLabel() const { return m_timerLabel; }
  engine::Layer* getInfoLayer() const { return m_window.infoLayer; }
  engine::Node* getMatchBox() const { return m_matchBox; }
  Basecamp_ArenaTeamSetting* getEditor() const;

 private:
  void buildOwnAttack();
  void buildTeamBox();
  void buildMatchBox();
  void updateTimer();
  void attack(const GuildBattleInfo& opponent);
  void slideHalves(float leftDirection, float rightDirection, bool easeIn);

  int m_enemyAccount = 0;
  engine::Label* m_timerLabel = nullptr;
  GuildScreen::ListWindow m_window;
  int m_tab = -1;
  engine::Sprite* m_teamButton = nullptr;
  engine::Sprite* m_teamPanel = nullptr;
  int m_teamEditing = 0;
  bool m_attacked = false;
  engine::Node* m_matchBox = nullptr;
  GuildScreen::ListTouch m_listTouch;
};
