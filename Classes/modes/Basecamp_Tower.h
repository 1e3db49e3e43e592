#pragma once
// The tower screen that the hub opens on the reply to "/towerList": one section of ten
// floors at a time over the tower's background, swiped up and down; a tap on a floor
// claims its reward box, asks for its rule and enemies ("/towerInfo", which slides in the
// team choice beside the shared monster list) or opens the key recharge. The key gauge
// counts down to the next key; the season label shows the days left. The menu opens
// the reward and ranking boards and the key purchase; a claimed reward plays its box
// opening and unlocks the next floor (Basecamp_TowerReward.cpp, Basecamp_TowerKeys.cpp).
#include <json/value.h>

#include <array>

#include "engine/base/RefPtr.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"

namespace engine {
class Label;
class Node;
class Ref;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine
class Basecamp_TowerTeamSetting;
class Basecamp_towerPopup;

class Basecamp_Tower : public CommonTwoFrameLayer, public CommonPopupCallLayer {
 public:
  enum MenuTag { Menu_Close = 2, Menu_Rewards = 3, Menu_Ranking = 4, Menu_Keys = 5 };
  // Children of a floor icon.
  enum IconTag { Icon_Number = 2, Icon_RewardBox = 3, Icon_Lock = 4 };
  static constexpr int kIconTagBase = 100;
  static constexpr int kTeamTag = 0;
  // The reward claim's dim layer and the reward or ranking board, children of the screen.
  static constexpr int kRewardEffectTag = 1;
  static constexpr int kBoardTag = 2;
  static constexpr float kRewardEffectSeconds = 3.5f;
  static constexpr int kGemShortText = 171;
  static constexpr float kSwipeDistance = 50.0f;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr int kHardTowerShutText = 273;
  static constexpr int kSeasonClosedText = 244;

  // Public for createAndInit; build it with create().
  Basecamp_Tower() = default;
  // The hard or the normal tower; null when set-up fails.
  static Basecamp_Tower* create(bool hard);

  using CommonTwoFrameLayer::init;
  virtual bool init(bool hard);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* child) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void setTouchEnabled(bool enabled) override;
  void update(float dt) override;
  void onExit() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // Builds the current section's floors (or the tower's top).
  void setTowerContents();
  void setTowerMenu();
  // 1 down a section, 0 up one.
  void moveTower(int direction);
  void moveTowerEnd();
  void menuButtonClicked(engine::Ref* sender);

  // --- the team choice, on the reply to "/towerInfo"
  void setStateTeamSetting();
  void moveOutArenaTeamSetting();
  void moveOutArenaTeamSettingEnd();

  // --- the reward claim, on the reply to "/towerReward"
  void startRaidRewardEffect();
  void endRaidRewardEffect();
  // Opens floor `index` (0 to 9) of the shown section after its lower floor's claim;
  // nothing for 0 or 10, where the claimed floor closed its section.
  void openTowerLayer(int index);
  void endStageOpenEffect(engine::SkeletonAnimation* animation);

  // --- what tests read
  bool isHard() const { return m_hard; }
  int getSection() const { return m_section; }
  bool isTouchReady() const { return m_touchReady; }
  bool isTeamState() const { return m_teamState; }
  engine::Node* getSectionNode() const { return m_sectionNode; }
  // The icon of floor `index` (0 to 9) in the shown section; null at the top.
  engine::Node* getFloorIcon(int index) const;
  engine::Label* getKeyCountLabel() const { return m_keyCountLabel; }
  engine::ProgressTimer* getKeyGauge() const { return m_keyGauge; }
  engine::Sprite* getKeyCountdown() const { return m_keyCountdown; }
  engine::Label* getKeyCountdownLabel() const { return m_keyCountdownLabel; }
  engine::Label* getSeasonLabel() const { return m_seasonLabel; }
  engine::Node* getMenuButton(int tag) const;
  Basecamp_TowerTeamSetting* getTeamSetting() const;
  Basecamp_towerPopup* getBoard() const;
  const Json::Value& getRestrictive() const { return m_restrictive; }

 private:
  engine::Node* makeSection(int section) const;
  void addFloorIcon(engine::Node* section, int index) const;
  void updateKeys();
  void tapFloor(const engine::Vec2& point);
  void placeBackground(bool animate);
  void openBoard(int board);
  // The key recharge's yes: the price checked against the gems, then "/buyItem".
  void buyTowerKey();
  static engine::SkeletonAnimation* makeClearMark(const engine::Node* icon);

  bool m_hard = false;
  int m_section = 0;
  bool m_touchReady = true;
  bool m_teamState = false;
  engine::Node* m_sectionNode = nullptr;
  engine::Vec2 m_touchStart;
  engine::ProgressTimer* m_keyGauge = nullptr;
  engine::Label* m_keyCountLabel = nullptr;
  engine::Sprite* m_keyCountdown = nullptr;
  engine::Label* m_keyCountdownLabel = nullptr;
  // What the key gauge shows, so that a frame rewrites it only when it changes.
  int m_shownKeys = -1;
  int m_shownMaxKeys = -1;
  int m_shownRemaining = -1;
  engine::Label* m_seasonLabel = nullptr;
  engine::Menu* m_towerMenu = nullptr;
  Json::Value m_restrictive;
};
