#pragma once
// The guild ranking, a two-panel window that the guild window slides in after
// "/guildRank": on the left the season countdown, the own guild's season record and
// the rules of the guild match; on the right a list with three tabs (the current
// ranking, last season's and the rewards by rank) and the own guild's rank and points.
#include <json/value.h>

#include "framework/CommonTwoFrameLayer.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_guild_rank : public CommonTwoFrameLayer {
 public:
  enum Tab { Tab_Ranking = 0, Tab_LastSeason = 1, Tab_Rewards = 2 };
  static constexpr int kTabCount = 3;
  static constexpr float kRowHeight = 68.0f;
  static constexpr int kRulesText = 93026;

  // Public for createAndInit; build it with create().
  Basecamp_guild_rank() = default;
  static Basecamp_guild_rank* create();

  bool init() override;
  void update(float dt) override;
  void moveOutEnd() override;
  void onExit() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void drawList(int tab);
  engine::Node* getRankBox(Json::Value* row);
  engine::Node* getRewardBox(int number, Json::Value* row);
  engine::Node* makeTitleBar(float width);

  int getTab() const { return m_tab; }
  ScrollLayer* getScrollList() const { return m_window.scrollList; }
  engine::Sprite* getListPanel() const { return m_window.listPanel; }
  engine::Label* getTimerLabel() const { return m_timerLabel; }
  engine::Layer* getInfoLayer() const { return m_window.infoLayer; }

 private:
  void buildRules();
  void buildOwnRank();
  void updateTimer();

  engine::Label* m_timerLabel = nullptr;
  GuildScreen::ListWindow m_window;
  int m_tab = -1;
  GuildScreen::ListTouch m_listTouch;
};
