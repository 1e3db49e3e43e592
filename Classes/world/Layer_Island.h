#pragma once
// The close view of one island on the world map: the island's picture with a door per
// open area, each with its name plate, level and quest or new mark, and a button back
// to the world map. A door opens the area's dungeon list beside the picture. The view
// also takes the reply of "/dungeonEnt" and changes to the dungeon walk (the tutorial
// dungeon while the tutorial runs).
#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

struct AreaData;
class DungeonSelectLayer;
namespace engine {
class Layer;
class Menu;
class MenuItem;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class Layer_Island : public CommonLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kDoorMenuTag = 1;
  static constexpr int kWorldMapButtonTag = 0;
  static constexpr int kNamePlateTag = 200;
  static constexpr float kDoorScale = 0.375f;
  static constexpr float kShownScale = 0.75f;
  static constexpr float kQuestDoorDelay = 1.5f;

  static Layer_Island* create(int island);

  virtual bool init(int island);
  void callback_allTouchEnable(bool enabled) override;
  virtual void createDungeonSelectLayer(int side);

  void onEnter() override;
  void onExit() override;
  void callback_network(int requestId, int subId) override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool keyBackClicked() override;
  // Only its menus take touches.
  bool onTouchBegan(engine::Touch*) override { return false; }

  void drawIsland();
  void startFadeIn(float seconds);
  void startFadeOut(float seconds);
  void backToWorldMap();
  // Keeps the open dungeon list; with none the door effect fades and the list is forgotten.
  void setDungeonSelectLayer(DungeonSelectLayer* layer);
  void menuButtonClicked(engine::Ref* sender);

  int getIsland() const { return m_island; }
  engine::Sprite* getPicture() const { return m_picture.get(); }
  engine::Menu* getDoorMenu() const { return m_doorMenu.get(); }
  // The door of an area, or null.
  engine::MenuItem* getDoor(int areaNo) const;
  engine::MenuItem* getWorldMapButton() const { return m_worldMapButton.get(); }
  engine::Sprite* getDoorEffect() const { return m_doorEffect.get(); }
  DungeonSelectLayer* getDungeonSelectLayer() const { return m_dungeonSelect.get(); }

 private:
  Layer_Island() = default;
  bool init() override { return CommonLayer::init(); }

  void drawArea(const AreaData& area, int index);
  void pressQuestDoor(int areaNo);

  int m_island = 0;
  engine::RefPtr<engine::Sprite> m_picture;
  engine::RefPtr<engine::Menu> m_doorMenu;
  engine::RefPtr<engine::Layer> m_topLayer;
  engine::RefPtr<engine::MenuItem> m_worldMapButton;
  engine::RefPtr<engine::Sprite> m_doorEffect;
  engine::RefPtr<DungeonSelectLayer> m_dungeonSelect;
};
