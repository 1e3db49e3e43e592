#pragma once
// The world map (scene 2): one picture of the world with eight islands. Island 0 leads
// back to the hub, islands 1 to 6 open their island views, island 7 lists the special
// areas once the player's level unlocks it. The scene zooms in when it is entered,
// flies to the island of the quest the player chose to move to, reopens the island
// view on the way back from a dungeon, and turns the reply of "/spDungeonEnt" into the
// change to the dungeon walk.
#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "framework/CommonScene.h"
#include "world/TopBarTouchHold.h"

class Layer_Island;
namespace engine {
class Layer;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class Scene_WorldMap : public CommonScene {
 public:
  static constexpr int kIslandCount = 8;
  static constexpr int kHubIsland = 0;
  static constexpr int kSpecialIsland = 7;
  static constexpr int kLockTag = 0;
  static constexpr int kZOrder = 0;
  static constexpr int kPanelZOrder = 11;

  enum State { State_Busy = 0, State_Idle = 1, State_InIsland = 2 };

  static Scene_WorldMap* create();
  static CommonScene* scene();
  // Makes the scene switch build this scene for scene id 2.
  static void registerScene();

  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override;
  void callback_network(int requestId, int subId) override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;
  void onTouchEnded(engine::Touch* touch) override;

  void callback_PopupButton(int kind, int tag) override;
  virtual void drawWorldMap();
  virtual void createIsLandLayer();

  void islandSelect(int island);
  void showIsland(float seconds);
  void fadeIn(float seconds);
  void gotoBasecamp();
  void setWorldmapState(int state);
  int getWorldmapState() const { return m_state; }
  // The view of the selected island, or null (island 7 has none).
  Layer_Island* getCurrentIslandLayer() const;
  void closeIsland();
  void runActionDisableMap(float seconds, int opacity);
  void isLandMoveSfx(bool forward);
  void cloudMoveTick(float dt);

  engine::Rect getIslandRect(int island) const;
  engine::Vec2 getIslandNamePosition(int island) const;
  engine::Vec2 getIslandCenter(int island, float scale) const;

  // What the scene shows, for its owner and its tests.
  engine::Sprite* getMapPicture() const { return m_mapPicture.get(); }
  float getNormalScale() const { return m_normalScale; }
  const engine::Vec2& getOrigin() const { return m_origin; }
  Layer_Island* getIslandLayer(int island) const;
  engine::Sprite* getOverlay(int island) const;
  engine::Sprite* getNameTag(int island) const;
  engine::SkeletonAnimation* getMark(int island) const;
  const std::vector<engine::RefPtr<engine::Sprite>>& getClouds() const { return m_clouds; }
  engine::Sprite* getLockPicture() const { return m_lockPicture.get(); }
  engine::SkeletonAnimation* getMoveEffect() const { return m_moveEffect.get(); }
  bool isFirstLoad() const { return m_firstLoad; }

 private:
  Scene_WorldMap();
  ~Scene_WorldMap() override;

  bool isIslandLocked() const;
  void refreshMarks();
  void playOpeningZoom();
  void flyToIsland(int island);
  void fadeNameTags(float delay, int opacity);
  void replyOfEntry();
  void reportGemUse();

  int m_state = State_Busy;
  bool m_firstLoad = false;
  TopBarTouchHold m_topBarHold;
  float m_normalScale = 1.0f;
  engine::Vec2 m_origin;
  engine::RefPtr<engine::Layer> m_mapLayer;
  engine::RefPtr<engine::Sprite> m_mapPicture;
  engine::RefPtr<engine::Sprite> m_lockPicture;
  engine::RefPtr<engine::SkeletonAnimation> m_moveEffect;
  std::array<engine::RefPtr<Layer_Island>, kIslandCount> m_islands;
  std::array<engine::RefPtr<engine::Sprite>, kIslandCount> m_overlays{};
  std::array<engine::RefPtr<engine::Sprite>, kIslandCount> m_nameTags{};
  std::vector<engine::RefPtr<engine::SkeletonAnimation>> m_marks;
  std::vector<engine::RefPtr<engine::Sprite>> m_clouds;
};
