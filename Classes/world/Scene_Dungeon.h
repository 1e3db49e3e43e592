#pragma once
// The dungeon walk (scene id 3). The avatar walks an isometric tile map tile by tile:
// down corridors, back out of dead ends, stopping at junctions for a direction (or
// choosing one itself with auto-walk on), and each tile it reaches may start a random
// battle, open a box, heal or revive the party or hold the boss. An encounter keeps
// the walk in the stored settings and hands over to the battle, which builds the walk
// anew after a won fight. The HUD (counters, found items, party box, notices, the
// treasure overlay) is in Scene_DungeonHud.cpp.
#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "framework/CommonScene.h"
#include "world/DungeonPlayer.h"
#include "world/DungeonAutoWalk.h"
#include "world/DungeonDirection.h"
#include "world/DungeonObjectPlacement.h"
#include "world/DungeonRoad.h"
#include "world/DungeonTileCheck.h"
#include "world/EventLayerDelegate.h"
#include "world/ObjectInfo.h"

namespace engine {
class Ref;
class Touch;
}  // namespace engine

class Scene_Dungeon : public CommonScene, public EventLayerDelegate {
 public:
  enum State {
    State_Idle = 0,
    State_Walk = 2,
    State_Chosen = 3,
    State_Junction = 4,
    State_Check = 5,
    State_BagMenu = 6,
  };
  enum Button { Button_Go = 0, Button_Auto = 1, Button_Pause = 2, Button_Chat = 8 };
  // Panel tags: open or closed.
  static constexpr int kPanelOpen = 0;
  static constexpr int kPanelClosed = 1;
  static constexpr float kStepSeconds = 0.35f;

  static Scene_Dungeon* scene();
  static Scene_Dungeon* create();
  // Makes the scene switch build this scene for scene id 3.
  static void registerScene();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  bool keyBackClicked() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void callback_network(int requestId, int subId) override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;

  // Own operations the tutorial's walk builds on.
  void callback_PopupButton(int kind, int tag) override;
  // Loads the area map and, invisible on it, the dungeon map of the selected dungeon
  // with its background objects. A missing or refused map leaves both maps null.
  virtual void drawTiledMap();
  // Plays the encounter and changes to the battle scene.
  virtual void startBattleAction();
  virtual void menuButtonClicked(engine::Ref* sender);
  // Redraws the found-items box and the counters.
  virtual void drawReward();
  // Builds the party box.
  virtual void myTeamInfoUILayer();

  // The object list: the saved walk when there is one (less the spot of the fight
  // just won), else a fresh placement on the dungeon map; boxes without content
  // vanish.
  void initObjectData();
  void drawObject();
  // The player layer on the area map at the player tile, with the avatar in it.
  void drawCharacter();
  void drawUI();
  void initInfoUILayer();

  // Keeps the walk in the stored settings (keys 12 to 16), the player tile taken
  // anew from the player layer.
  void saveCurrentData();
  // False when no walk is saved, or the saved one is incomplete or unreadable.
  bool loadCurrentData();

  void changeDungeonState(int state);
  void startMove();
  void checkDirectionSelect(const engine::Vec2& mapPoint);
  void checkObject();
  void appearMonster(int groupIndex, const engine::Vec2& tile);
  void enterOption(bool open);
  void resetMap();
  void initMonStat();
  void setMonsterHp(int hp, int member);
  void showDirectionSelector();
  void hideDirectionSelector();
  void showCheckObjectRecentEvent(const char* name);
  void showBox(engine::Node* treasure);
  void callback_boxAniEnd();
  void callback_startMove();
  void callback_bagMenuClose();
  void callback_bagAniEnd();
  void notifyEventEnd(int eventId) override;

  // The draws of the map variant, the box order and the encounters; lrand48 unless
  // replaced.
  void setRandomSource(DungeonRandom random) { random_ = std::move(random); }

  engine::TMXTiledMap* getAreaMap() const { return areaMap_.get(); }
  engine::TMXTiledMap* getDungeonMap() const { return dungeonMap_.get(); }
  engine::Layer* getPlayerLayer() const { return playerLayer_.get(); }
  DungeonPlayer* getPlayer() const { return player_.get(); }
  const std::vector<ObjectInfo>& getObjectList() const { return objects_; }
  const engine::Vec2& getPlayerTile() const { return playerTile_; }
  // The avatar's tile as the player layer stands.
  engine::Vec2 getAvatarTile() const;
  int getCameFromDirection() const { return cameFrom_; }
  int getNextGroupIndex() const { return nextGroupIndex_; }
  int getDungeonState() const { return state_; }
  float getEncounterRate() const { return rule_.rate; }
  const DungeonAutoWalk& getAutoWalk() const { return autoWalk_; }
  engine::Menu* getButtonMenu() const { return buttonMenu_.get(); }
  engine::Sprite* getRewardBox() const { return rewardBox_.get(); }
  engine::Sprite* getPartyBox() const { return partyBox_.get(); }
  engine::ProgressTimer* getHpBar(int member) const;
  engine::Layer* getNoticeLayer() const { return noticeLayer_.get(); }
  engine::LabelAtlas* getFoundCountLabel() const { return countLabels_[0].get(); }
  engine::LabelAtlas* getGemLabel() const { return countLabels_[1].get(); }
  engine::LabelAtlas* getGoldLabel() const { return countLabels_[2].get(); }
  engine::LayerColor* getBoxDimLayer() const { return boxDim_.get(); }
  engine::Sprite* getArrow(int direction) const { return arrows_[direction].get(); }

 protected:
  Scene_Dungeon();
  bool init() override;
  // The encounter's animations, then the change to `battleScene` through the loading
  // scene once the white line has played.
  void playEncounter(int battleScene);

 private:
  // The maps, the objects, the avatar, the HUD and the finds, in that order.
  void buildWalk();
  void drawBackgroundObjects();
  void drawBoss(const ObjectInfo& object);
  void drawPoint(const ObjectInfo& object, const char* animation);
  void drawBox(const ObjectInfo& object);
  void recordBossRoad();
  engine::Vec2 bossTile() const;
  void openBox(std::size_t object);
  void usePoint(std::size_t object, bool revival);
  void afterDelay(float seconds, std::function<void()> then);
  void initDirectionSelector();
  void initCameraPos();
  void scrollTimer(float dt);
  engine::Vec2 setFollowAction(const engine::Vec2& point) const;
  engine::Vec2 clampedMapPosition(const engine::Vec2& position) const;
  void removeHud();
  void showAutoToggle(bool on);
  void slidePartyBox(bool open);
  void slideRewardBox(bool open);
  // The HUD's part of a touch end; true when it took the touch.
  bool hudTouchEnded(const engine::Vec2& point);
  // A touch beginning on a party card shows the member's summary; true when it did.
  bool showPartyCardSummary(const engine::Vec2& point);
  int partyRows() const;

  DungeonRandom random_;
  engine::RefPtr<engine::Layer> worldLayer_;
  engine::RefPtr<engine::Layer> mapLayer_;
  engine::RefPtr<engine::Layer> uiLayer_;
  engine::RefPtr<engine::Menu> buttonMenu_;
  // The auto-walk toggle's on and off looks, one shown at a time.
  std::array<engine::RefPtr<engine::MenuItemSprite>, 2> autoButtons_{};
  engine::RefPtr<engine::TMXTiledMap> areaMap_;
  engine::RefPtr<engine::TMXTiledMap> dungeonMap_;
  engine::RefPtr<engine::Layer> playerLayer_;
  engine::RefPtr<DungeonPlayer> player_;
  engine::RefPtr<engine::Layer> arrowsLayer_;
  std::array<engine::RefPtr<engine::Sprite>, kDirectionCount> arrows_{};
  engine::RefPtr<engine::SkeletonAnimation> bossMarker_;
  std::vector<ObjectInfo> objects_;
  DungeonRoad road_;
  DungeonAutoWalk autoWalk_;
  EncounterRule rule_;
  engine::Vec2 playerTile_;
  int cameFrom_ = 0;
  int stepsToGo_ = 0;
  bool recompute_ = false;
  OpenDirections open_{};
  int state_ = State_Idle;
  int nextGroupIndex_ = 0;
  bool follow_ = false;
  // Camera drift after a drag.
  engine::Vec2 scrollSpeed_;
  int fingersDown_ = 0;

  // HUD
  engine::RefPtr<engine::Sprite> rewardBox_;
  engine::RefPtr<engine::Sprite> partyBox_;
  engine::RefPtr<engine::Layer> noticeLayer_;
  std::array<engine::RefPtr<engine::LabelAtlas>, 3> countLabels_{};
  std::array<engine::RefPtr<engine::ProgressTimer>, 5> hpBars_{};
  std::vector<engine::RefPtr<engine::Node>> hudNodes_;
  engine::RefPtr<engine::LayerColor> boxDim_;
};
