#pragma once
// The base of every scene of the game.
#include "engine/scene/Scene.h"

class CommonScene : public engine::Scene {
 public:
  // Called on the running scene after the application has gone to the background.
  virtual void applicationDidEnterBackground() {}
  // Called on the running scene when the application comes back: a platform login
  // asked for before leaving is answered now.
  virtual void applicationWillEnterForeground();
  // A platform login has answered.
  virtual void callback_account() {}
};
