#pragma once
// The battle simulator's set-up screen (scene 5), a developer tool: pick a monster,
// a passive and an active skill, preview its animations on two panels, and "Start"
// the five-against-five battle of scene 6. Nothing in the game changes to it; a
// build that wants the tool starts it itself.
#include "battle/Simulation_SelectLayer.h"
#include "battle/Simulation_SelectLayer2.h"
#include "engine/scene/EditBox.h"
#include "framework/CommonScene.h"

class Scene_Simulation : public CommonScene {
 public:
  static Scene_Simulation* scene();
  // Registers this scene for scene id 5.
  static void registerScene();

  void onEnter() override;
  bool keyBackClicked() override { return false; }
  void setTouchEnabled(bool) override {}
  void callback_network(int, int) override {}
  void menuButtonClicked(engine::Ref* sender);

  Simulation_SelectLayer2* getPicker() const { return picker_; }
  Simulation_SelectLayer* getPanel(int side) const { return panels_[side]; }
  engine::EditBox* getNumberBox() const { return numberBox_; }

 private:
  Scene_Simulation() = default;
  // The battle's place, drawn from the area table.
  static void chooseArea();

  Simulation_SelectLayer2* picker_ = nullptr;
  Simulation_SelectLayer* panels_[2] = {};
  engine::EditBox* numberBox_ = nullptr;
};
