#pragma once
// The tower's team choice beside the shared monster list: the floor's four enemies, its
// name and skill, and the tower deck (leader first) within the floor's cost limit. A
// member the floor's rule excludes is marked unusable; the enter button takes a tap only
// with a leader, every member usable, the cost within the limit and a tower key, and
// then sends "/towerEnt". Leaving without entering puts the deck back.
#include <json/value.h>

#include <array>
#include <vector>

#include "core/PartyData2.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine
class MonsterBox;

class Basecamp_TowerTeamSetting : public CommonLayer,
                                  public CommonPopupCallLayer,
                                  public LongTouchCheckerDelegate {
 public:
  static constexpr int kEnterTag = 0;
  static constexpr int kSameFamilyText = 272;
  static constexpr int kSummaryZOrder = 10;
  static constexpr int kTowerDeck = 2;

  // Public for createAndInit; build it with create().
  Basecamp_TowerTeamSetting() = default;
  // `rule` is the floor's rule of "tower_data.json" (null for none). Null when set-up
  // fails.
  static Basecamp_TowerTeamSetting* create(const Json::Value& rule);

  using CommonLayer::init;
  virtual bool init(const Json::Value& rule);
  void touchCheckDetect() override;
  void callback_allTouchEnable(bool enabled) override;

  // A panel inside the tower screen: it joins no current-layer chain.
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  void monSetting();
  void teamSetting();
  void selectMonster(MonsterBox* card);
  void complete();
  void setTouchEnabledTrue() { setTouchEnabled(true); }

  // --- what the tower and tests read
  int getCostLimit() const { return m_costLimit; }
  bool isEntered() const { return m_entered; }
  // Whether the enter button takes a tap (keys aside).
  bool canEnter() const;
  engine::Sprite* getEnterButton() const { return m_enterButton; }
  engine::Node* getFrame() const { return m_frame; }
  MonsterBox* getSlotCard(int slot) const;
  // Whether the member in `slot` carries the unusable mark.
  bool isMarkedUnusable(int slot) const;
  const std::vector<MonsterBox*>& getEnemyCards() const { return m_enemyCards; }

 private:
  int* deck() const;
  void addTeamNode(engine::Node* node);
  void drawLeaderSkill(int leaderSeq);
  bool allMembersUsable() const;
  MonsterBox* slotCardAt(const engine::Vec2& world) const;
  MonsterBox* enemyCardAt(const engine::Vec2& world) const;
  void addFloorPanel();

  std::array<int, PartyData2::kPlaceCount> m_backup{};
  bool m_entered = false;
  int m_costLimit = 0;
  int m_pressedSeq = 0;
  engine::Node* m_frame = nullptr;
  engine::Sprite* m_enterButton = nullptr;
  std::vector<engine::Node*> m_teamNodes;
  std::vector<MonsterBox*> m_enemyCards;
  std::array<bool, PartyData2::kPlaceCount> m_unusable{};
};
