#pragma once
// The battle of the tutorial dungeons (scene id 8). Entering it moves the tutorial step
// on; the first battle holds its start back to explain the active skill and the turn
// order, the third one the element chart, each with event scripts. Its dungeon
// endings lead back to the tutorial screens, through Tutorial_ResultLayer.
#include "battle/Scene_Game.h"
#include "tutorial/TutorialCircle.h"
#include "world/EventLayerDelegate.h"

class Tutorial_Scene_Game : public Scene_Game, public EventLayerDelegate {
 public:
  // The scripts of the first battle, in order, and of the third.
  static constexpr int kSkillScript = 5004;
  static constexpr int kOrderScript = 5005;
  static constexpr int kStartScript = 5007;
  static constexpr int kElementScript = 5201;
  static constexpr int kElementStartScript = 5202;

  static Tutorial_Scene_Game* scene();
  static Tutorial_Scene_Game* create();
  // Makes the scene switch build this scene for scene id 8.
  static void registerScene();
  // The step a battle entered at `step` moves the tutorial to.
  static int stepAfterEntering(int step);

  void onEnter() override;
  void onExit() override;
  void ready() override;
  void callback_network(int requestId, int subId) override;
  void notifyEventEnd(int eventId) override;

  // Plays script `eventId` over this scene, the circle hidden.
  void eventCall(int eventId);
  void setTouchEnabledTrue();
  void addTutorialCircle(const engine::Vec2& point, float sizeFactor);
  const TutorialCircle& getCircle() const { return m_circle; }

 protected:
  CommonLayer* createDungeonResult(int type) override;
  int sceneAfterLeavingDungeon() const override;

 private:
  Tutorial_Scene_Game() = default;
  // The active-skill panel of the first fighter in the order, as its turn would show it.
  void showFirstSkillPanel();
  // The entry sequence announces the battle and then starts the fight.
  void playIntro();

  TutorialCircle m_circle;
};
