#pragma once
// The opening of every battle: a warning for special encounters (champion, boss,
// unique), then the ready-and-go with its two sounds, and then the battle starts.
#include <functional>

#include "engine/scene/Layer.h"

class EnterBattleLayer : public engine::Layer {
 public:
  // `onReady` runs when the "go" has played.
  static EnterBattleLayer* create(std::function<void()> onReady);

  void play();
  void playSoundReady();
  void playSoundGo();
  void gameStart();

 private:
  EnterBattleLayer() = default;

  std::function<void()> onReady_;
};
