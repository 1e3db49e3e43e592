#pragma once
// The first scene: the maker's logo on white while the platform login gets an
// outcome, then a fade into the title scene. It never talks to the game server.
#include "framework/CommonScene.h"

class Scene_Logo : public CommonScene {
 public:
  static constexpr float kLoginCheckInterval = 0.5f;
  static constexpr float kLeaveDelay = 1.0f;
  static constexpr float kFadeSeconds = 0.4f;

  static Scene_Logo* scene();
  static Scene_Logo* create();

  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override { return true; }
  // The login has an outcome: schedules the one change to the title scene.
  void callback_account() override;

  void loginCheck(float dt);
  void replaceScene();
  bool isLeaving() const { return leaving; }

 private:
  Scene_Logo() = default;
  bool leaving = false;
};
