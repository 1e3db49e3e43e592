#pragma once
// The scenery of a battle, chosen by the place it is fought: it fills the battle
// scene's back layer (behind the fighters) and front layer (in front of them) with
// looping skeletal animations of its theme, or, for the training ground, two still
// pictures. The nine themes differ only in their file and animation names, so one
// class with a table of themes stands for GameBackGround_Grass and the others.
#include <string>

#include "engine/scene/Layer.h"

class GameBackGround : public engine::Layer {
 public:
  enum Theme { Cave, Dessert, Grass, Ice, Jungle, Machine, Temple, Traning, Volcano };

  // "battle_grass" Grass ... ; any other name, or none, the training ground.
  static Theme themeOf(const std::string& mapFile);
  // Fills the two layers (the battle scene's) with the theme.
  static GameBackGround* create(Theme theme, engine::Layer* back, engine::Layer* front);

  Theme getTheme() const { return theme_; }

 private:
  GameBackGround() = default;
  bool initWithLayers(Theme theme, engine::Layer* back, engine::Layer* front);

  Theme theme_ = Traning;
};
