#pragma once
// The popup that confirms the team before a battle: a team page (dungeon, raid) that the
// player may page through, or the arena or guild deck, with the leader's skill. Its
// select button checks what the client knows (battle points before cost, stamina
// before cost) and then saves the page with the server or hands over to its owner,
// which starts the battle. A refusal ends the press; the refills are offered through
// their popups. Closing restores the team page shown when it opened.
#include <vector>

#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class TeamBattleOwner;

class TeamSettingPopupLayer : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Mode { Mode_Dungeon = 0, Mode_Arena = 1, Mode_Raid = 2, Mode_Guild = 3 };
  enum ButtonTag { Button_Close = 0, Button_Select = 1, Button_Left = 2, Button_Right = 3 };
  static constexpr int kCostTooHighText = 221;
  static constexpr int kNoPageNameText = 69;
  static constexpr int kLeaderSkillText = 147;
  static constexpr int kGemShortText = 171;
  static constexpr int kLastPage = 4;

  // Public for create; build it with create().
  TeamSettingPopupLayer() = default;
  // `number`: shown on the select button in the arena (1) and raid (2) modes; in the
  // raid mode the raid's stamina cost. Null when set-up fails.
  static TeamSettingPopupLayer* create(int mode, int number);
  virtual bool init(int mode, int number);

  // Takes the scene's current layer as its owner without hiding it, and becomes the
  // current layer; leaving, it hands that place back.
  void onEnter() override;
  void onExit() override;
  // Restores the page shown at entry and closes.
  void close() override;

  void callback_network(int requestId, int subId) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  // The buttons follow: while a request is out nothing can be pressed twice.
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;

  // Redraws the team of the mode.
  void teamSetting();

  // --- what tests read ---------------------------------------------------------------
  int getMode() const { return m_mode; }
  CommonLayer* getOwner() const { return m_owner.get(); }
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Sprite* getBoard() const { return m_board; }
  // The nodes of the last team drawing: cards, empty boxes and labels.
  const std::vector<engine::Node*>& getTeamNodes() const { return m_teamNodes; }
  int getPageAtEntry() const { return m_pageAtEntry; }

 private:
  void buttonPressed(int tag);
  void selectPressed();
  bool usesTeamPage() const { return m_mode == Mode_Dungeon || m_mode == Mode_Raid; }
  // The five (deck) or four (page) seqs of the team shown.
  std::vector<int> shownTeam() const;
  void buildSelectButton(int number);
  void addTeamNode(engine::Node* node);
  void drawLeaderSkill(int leaderSeq);
  void openSummary(int seq, const engine::Vec2& world);
  TeamBattleOwner* battleOwner() const;
  void refuse(int text);

  int m_mode = Mode_Dungeon;
  int m_number = 0;
  engine::RefPtr<CommonLayer> m_owner;
  engine::LayerColor* m_dim = nullptr;
  engine::Sprite* m_board = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::MenuItemSprite* m_buttons[4] = {};
  std::vector<engine::Node*> m_teamNodes;
  int m_pageAtEntry = 0;
  int m_pageAfterRefill = 0;
};
