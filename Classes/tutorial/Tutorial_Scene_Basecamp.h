#pragma once
// The hub as the tutorial shows it (scene 9): the same island, with what the tutorial
// step does not allow locked or disabled, a focus circle on the building to visit next
// and the tutorial's own windows behind the buildings. At step 1 the opening story plays
// first, then the platform login is settled (a player whose platform account is linked
// to an account may load it instead) and script 5001 points at the monster house.
#include <array>
#include <vector>

#include "basecamp/Scene_Basecamp.h"
#include "engine/base/RefPtr.h"
#include "tutorial/DeveloperGesture.h"
#include "tutorial/TutorialCircle.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Tutorial_Scene_Basecamp : public Scene_Basecamp {
 public:
  static constexpr int kOpeningEvent = 5001;
  static constexpr int kIntroZOrder = 15;
  static constexpr int kCircleZOrder = 12;
  static constexpr float kLoginWaitSeconds = 7.0f;
  static constexpr float kArrowRise = 40.0f;
  static constexpr float kLockRise = 40.0f;
  static constexpr float kWorldMapLockRise = 5.0f;
  static constexpr float kCircleShift = -10.0f;
  // The arrow over the monster house, on the building menu.
  static constexpr int kArrowTag = -2;

  // Public for createAndInit; build it with create().
  Tutorial_Scene_Basecamp() = default;
  ~Tutorial_Scene_Basecamp() override;
  static Tutorial_Scene_Basecamp* create();
  static Tutorial_Scene_Basecamp* scene();
  // Scene 9 builds the tutorial hub.
  static void registerScene();

  void callback_network(int requestId, int subId) override;
  void callback_account() override;
  void notifyEventEnd(int eventId) override;
  void callback_PopupButton(int kind, int tag) override;
  void call_buttonSelect(engine::Ref* sender) override;

  void onEnter() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  bool keyBackClicked() override { return true; }
  void applicationWillEnterForeground() override;

  // The opening story has ended.
  void introEnd();
  // The platform had 7 s to report its account after the sign-in.
  void checkLogin();
  // `point` in the scene's space.
  void addTutorialCircle(const engine::Vec2& point);

  // --- what tests read
  const std::vector<engine::RefPtr<engine::Sprite>>& getLocks() const { return m_locks; }
  const TutorialCircle& getCircle() const { return m_circle; }
  const DeveloperGesture& getGesture() const { return m_gesture; }
  engine::MenuItemSprite* buildingButton(int tag) const;

 private:
  void removeLocks();
  void addLock(int tag);
  void lockWorldMap();
  void showOnlyTheHouse(bool circle);
  // The rules of step 6 and above; circles only when `circle`.
  void applyBuildingRules(bool circle);
  void disableEveryBuilding();
  void setBuilding(int tag, bool enabled, bool named);
  void circleOn(int tag, float shift);
  void sideMenusTouchOff();
  void openWindowOf(int tag);

  std::vector<engine::RefPtr<engine::Sprite>> m_locks;
  TutorialCircle m_circle;
  DeveloperGesture m_gesture;
  // The name tags by building tag (the world map's too), found when the island is built.
  std::array<engine::Node*, Button_WorldMap + 1> m_nameTags{};
};
