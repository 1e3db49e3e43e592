#pragma once
// The base of every screen of the game.
#include "engine/scene/Layer.h"

class CommonScene;

class CommonLayer : public engine::Layer {
 public:
  // The director's running scene when it is a CommonScene; during a transition, the
  // incoming scene when that is one; otherwise null.
  static CommonScene* getRunningScene();
};
