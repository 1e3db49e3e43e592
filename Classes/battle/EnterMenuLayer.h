#pragma once
// The pause menu of the battle: it freezes the battle while it is open, offers the
// switch of the element chart and the give-up button, and resumes the battle.
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopupCallLayer.h"

class Scene_Game;

class EnterMenuLayer : public engine::Layer, public CommonPopupCallLayer {
 public:
  // `scene` (not owned) is the battle the menu pauses.
  static EnterMenuLayer* create(Scene_Game* scene);

  // Opens (true) or closes (false) the menu.
  void setActive(bool active);
  // The last step of closing: the battle goes on.
  void restart();
  // The battle ends as given up.
  void gameover();
  bool isOpen() const { return open_; }

  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 private:
  EnterMenuLayer() = default;
  bool build();
  engine::Rect squareAtPanelEdge(const engine::Sprite* picture) const;

  Scene_Game* scene_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* chartShown_ = nullptr;
  engine::Sprite* chartHidden_ = nullptr;
  engine::Sprite* giveUp_ = nullptr;
  engine::Sprite* pauseMark_ = nullptr;
  engine::Sprite* playMark_ = nullptr;
  bool open_ = false;
};
