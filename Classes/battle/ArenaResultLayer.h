#pragma once
// The window that closes an arena battle or a guild match: the result texts, the
// outcome, then the points box counting from the old points to the new ones within
// one second, with a plus or minus marker of what was earned.
#include "battle/ModeResultLayer.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

class ArenaResultLayer : public ModeResultLayer {
 public:
  enum Type { kArenaWin = 0, kArenaLose = 1, kGuildWin = 2, kGuildLose = 3 };

  static ArenaResultLayer* create(int type);

  void update(float dt) override;

  int getShownPoints() const;
  int getTargetPoints() const { return target_; }
  int getEarnedPoints() const { return earned_; }
  engine::Sprite* getPointBox() const { return pointBox_; }
  // The plus or minus marker; null when nothing was earned.
  engine::Layer* getEarnedMarker() const { return earnedMarker_; }

 private:
  bool isGuildMatch() const { return type_ >= kGuildWin; }
  void drawFrame() override;
  void setWinFrame();
  void setLoseFrame() { setWinFrame(); }
  void arenaPointAni();
  void arenaPointAni2();

  float shown_ = 0.0f;
  int target_ = 0;
  int earned_ = 0;
  engine::Sprite* pointBox_ = nullptr;
  engine::LabelAtlas* pointLabel_ = nullptr;
  engine::Layer* earnedMarker_ = nullptr;
};
