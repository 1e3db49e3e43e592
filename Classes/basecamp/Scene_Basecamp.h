#pragma once
// The hub (scene 1): the base-camp island with its buildings, the icon buttons at the
// top, the menu button that slides out the bottom row, the badges of what waits for
// the player, the quest marks over the buildings and the reward-video button with its
// countdown. Every base-camp window opens from here as the scene's current layer.
//
// Stable tags, for scripts that tap the hub by tag path from the running scene:
//   buildings 0 to 6       1000/1001/1010/<tag>       (0 house ... 6 raid portal)
//   world map 7            1000/1003/1014/7
//   icon buttons 8 to 13   1000/1002/1011/<tag>       (8 chat ... 13 mailbox)
//   menu button 14         1000/1003/1012/14
//   bottom row 15 to 19    1000/1003/1015/1016/1013/<tag> (15 notice ... 19 settings)
// The bottom row is open while menu 1013 is enabled.
#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/CommonScene.h"
#include "world/EventLayerDelegate.h"

class BasecampBadge;

namespace engine {
class Layer;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class ScrollLayer;

class Scene_Basecamp : public CommonScene, public EventLayerDelegate {
 public:
  enum NodeTag {
    Tag_RootLayer = 1000,
    Tag_Island = 1001,
    Tag_TopLayer = 1002,
    Tag_BottomLayer = 1003,
    Tag_BuildingMenu = 1010,
    Tag_RightIconMenu = 1011,
    Tag_MenuButtonMenu = 1012,
    Tag_BottomSubMenu = 1013,
    Tag_WorldMapMenu = 1014,
    Tag_SubMenuClip = 1015,
    Tag_BottomPanel = 1016,
  };
  enum ButtonTag {
    Button_MonsterHouse = 0,
    Button_Laboratory = 1,
    Button_CapsuleHouse = 2,
    Button_Guild = 3,
    Button_Arena = 4,
    Button_Tower = 5,
    Button_RaidPortal = 6,
    Button_WorldMap = 7,
    Button_Chat = 8,
    Button_Shop = 9,
    Button_RewardVideo = 10,
    Button_Quest = 11,
    Button_Friend = 12,
    Button_Mailbox = 13,
    Button_Menu = 14,
    Button_Notice = 15,
    Button_Achievement = 16,
    Button_MonsterBook = 17,
    Button_Collection = 18,
    Button_Settings = 19,
  };
  // Children of the reward-video button.
  enum VideoTag { VideoTag_Countdown = 10, VideoTag_Icon = 11, VideoTag_Amount = 12 };

  static constexpr float kTimerSeconds = 0.5f;
  // Timer ticks between two checks whether a video can be shown.
  static constexpr int kVideoCheckTicks = 120;
  static constexpr float kBottomPanelSeconds = 0.5f;
  static constexpr float kPressStepSeconds = 0.1f;
  static constexpr int kTopBarZOrder = 10;
  static constexpr int kBoardZOrder = 11;
  static constexpr int kEventZOrder = 20;
  // The shop's tag, however it opened.
  static constexpr int kShopTag = 100;

  // The link of the start-up chain whose window is open or whose reply is awaited.
  enum ChainState {
    Chain_Idle = 0,
    Chain_Attendance = 1,
    Chain_PackageOffer = 2,
    Chain_FriendRequests = 3,
    Chain_DailyQuests = 4,
  };

  // Public for createAndInit; build it with create().
  Scene_Basecamp() = default;
  static Scene_Basecamp* create();
  static Scene_Basecamp* scene();
  // Scene 1 builds the hub; the platform's video answers reach the running hub.
  static void registerScene();

  // --- added virtual operations, in this order
  virtual void initBaseCampLayer();
  // The pressed button's action, once its bounce has played.
  virtual void call_buttonSelect(engine::Ref* sender);

  // --- inherited virtual operations
  void onEnter() override;
  void onExit() override;
  void applicationWillEnterForeground() override;
  void setTouchEnabled(bool enabled) override;
  bool keyBackClicked() override;
  // A reply goes to the open window; without one the hub opens the window it asked for
  // or walks the start-up chain.
  void callback_network(int requestId, int subId) override;
  // A closed window starts the chain's next link.
  void setCurrentLayer(CommonLayer* layer) override;
  void callback_PopupButton(int kind, int tag) override;
  // The platform login answered: the settings or the achievement list asked for it.
  void callback_account() override;
  // After the profile event only the top bar's profile button is left to the player.
  void notifyEventEnd(int eventId) override;
  // A tap on the shown chat ticker opens the announced monster's summary.
  void onTouchEnded(engine::Touch* touch) override;

  void menuButtonClicked(engine::Ref* sender);
  // Asks for the deck battle's offers; its reply opens the deck-battle window. No control
  // of the hub calls it yet.
  void testDeckBattle();
  void submenuButtonClicked(engine::Ref* sender);
  void bottomSubMenuEnable(bool open, bool animate);
  void timer(float dt);
  void updateQuestsRequestCnt();
  void updateFriendsRequestCnt();
  void updateNewMailCnt();
  void updateFreeShopCnt();
  void updateGochaCnt();
  void updateMenuCnt();
  void updateArenaCnt();
  void updateRaidCnt();
  void updateQuestProgress();
  // The platform's video ended: a completed video earns its reward.
  void unityAdsCompleted(bool completed);
  // The video closed: touch and sound come back.
  void unityAdsHide();

  // Seconds until the next video reward; below 0 once it may be watched.
  int rewardVideoRemainSeconds() const;
  bool isBottomSubMenuOpen() const;
  int getChainState() const { return m_chainState; }
  engine::Sprite* getIsland() const { return m_pIsland; }
  engine::MenuItemSprite* getRewardVideoButton() const { return m_pVideoButton; }
  BasecampBadge* getBadge(int buttonTag) const;

 private:
  void addBuildings();
  void addBuilding(int tag);
  void addRightIcons();
  void addVideoButton();
  void addBadge(engine::Node* owner, int buttonTag, const engine::Vec2& position);
  void addBottomMenu();
  void applyLocks();
  engine::MenuItemSprite* makeIconButton(const std::string& picture, int tag);
  engine::Node* tintedCopy(const std::string& picture) const;
  void layoutVideoReward();
  void updateVideoCountdown();
  void addQuestMark(int place, int buildingTag, const std::string& animation, bool glow);
  bool isLockedBuilding(int tag) const;
  void openNotice();
  // The notice page in the player's language.
  std::string noticePageAddress() const;
  // After the island is built: the battle's mode screen, or the daily routine.
  void resumeAfterEntering();
  void startChain();
  void markDailyNews();
  engine::Node* addNewMark(engine::Node* owner, const engine::Vec2& position);
  // The links after the package offer: friend requests, daily quests, or the end.
  void chainFromFriendRequests();
  void chainToDailyQuests();
  void openSuggestedShop();
  // The event that leads the player to the profile, once quest 9 has come that far.
  void playQuestEvent();
  void setMenusTouchEnabled(bool enabled);

  engine::Layer* m_pRootLayer = nullptr;
  engine::Layer* m_pTopLayer = nullptr;
  engine::Layer* m_pBottomLayer = nullptr;
  ScrollLayer* m_pSubMenuClip = nullptr;
  engine::Sprite* m_pBottomPanel = nullptr;
  // Badges by button tag; capsule, arena and raid on their buildings' name tags.
  std::array<BasecampBadge*, Button_Settings + 1> m_badges{};
  engine::Node* m_pNoticeNewMark = nullptr;
  engine::Node* m_pQuestNewMark = nullptr;
  int m_chainState = Chain_Idle;
  std::vector<engine::RefPtr<engine::Node>> m_questMarks;
  int m_videoCheckCounter = 0;
  // The reward whose icon the video button shows.
  int m_shownRewardSequence = -1;
  engine::Menu* m_pBuildingMenu = nullptr;
  engine::Menu* m_pRightIconMenu = nullptr;
  engine::Menu* m_pMenuButtonMenu = nullptr;
  engine::Menu* m_pBottomSubMenu = nullptr;
  engine::Menu* m_pWorldMapMenu = nullptr;
  engine::Sprite* m_pIsland = nullptr;
  engine::MenuItemSprite* m_pVideoButton = nullptr;
  std::array<engine::MenuItemSprite*, Button_Settings + 1> m_buttons{};
};
