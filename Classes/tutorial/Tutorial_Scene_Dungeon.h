#pragma once
// The dungeon walk of the tutorial (scene id 10): the normal walk without the auto and
// option buttons, which at the first dungeon explains the walk button with a script,
// sends its encounters to the tutorial battle and leaves for the tutorial hub.
#include "engine/base/RefPtr.h"
#include "tutorial/TutorialCircle.h"
#include "world/Scene_Dungeon.h"

namespace engine {
class Sprite;
}

class Tutorial_Scene_Dungeon : public Scene_Dungeon {
 public:
  static constexpr int kWalkScript = 5003;
  static constexpr float kCircleSizeFactor = 0.7f;

  static Tutorial_Scene_Dungeon* scene();
  static Tutorial_Scene_Dungeon* create();
  // Makes the scene switch build this scene for scene id 10.
  static void registerScene();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void callback_PopupButton(int kind, int tag) override;
  void startBattleAction() override;
  void menuButtonClicked(engine::Ref* sender) override;
  void notifyEventEnd(int eventId) override;

  const TutorialCircle& getCircle() const { return m_circle; }
  engine::Sprite* getTutorialArrow() const { return m_arrow.get(); }

 private:
  Tutorial_Scene_Dungeon() = default;
  // The auto and option buttons stay out of the tutorial.
  void hideLeftOutButtons();
  void removeArrow();

  TutorialCircle m_circle;
  engine::RefPtr<engine::Sprite> m_arrow;
};
