#pragma once
// The tower's team choice beside the shared monster list: the floor's four enemies, its
// name and skill, and the tower deck (leader first) within the floor's cost limit. A
// member the floor's rule excludes is marked unusable; the enter button takes a tap only
// with a leader, every member usable, the cost within the limit and a tower key, and
// then sends "/towerEnt". Leaving without entering puts the deck back.
#include <json/value.h>

#include <array>
#include <vector>

#include "modes/DeckPanel.h"

class Basecamp_TowerTeamSetting : public DeckPanel {
 public:
  static constexpr int kEnterTag = 0;
  static constexpr int kTowerDeck = 2;

  // Public for createAndInit; build it with create().
  Basecamp_TowerTeamSetting() = default;
  // `rule` is the floor's rule of "tower_data.json" (null for none). Null when set-up
  // fails.
  static Basecamp_TowerTeamSetting* create(const Json::Value& rule);

  using CommonLayer::init;
  virtual bool init(const Json::Value& rule);
  bool onTouchBegan(engine::Touch* touch) override;

  void monSetting();
  void teamSetting() override;
  void complete();
  void setTouchEnabledTrue() { setTouchEnabled(true); }

  // --- what the tower and tests read
  int getCostLimit() const { return m_costLimit; }
  bool isEntered() const { return m_entered; }
  // Whether the enter button takes a tap (keys aside).
  bool canEnter() const;
  engine::Sprite* getEnterButton() const { return m_enterButton; }
  // Whether the member in `slot` carries the unusable mark.
  bool isMarkedUnusable(int slot) const;
  const std::vector<MonsterBox*>& getEnemyCards() const { return m_enemyCards; }

 protected:
  int* deck() const override;
  bool keepsEdits() const override { return m_entered; }

 private:
  void addFloorPanel();
  void markUnusableMembers();
  bool allMembersUsable() const;
  MonsterBox* enemyCardAt(const engine::Vec2& world) const;

  bool m_entered = false;
  int m_costLimit = 0;
  engine::Sprite* m_enterButton = nullptr;
  std::vector<MonsterBox*> m_enemyCards;
  std::array<bool, PartyData2::kPlaceCount> m_unusable{};
};
