#pragma once
// What the result windows of the online modes (arena and guild match, raid, tower)
// share: shown over the battle, which stays visible but untouchable; a content layer,
// the shade, the two result-text animations and one button back to the hub, enabled
// with the touch once the window's timed sequence has ended. The back key leads home
// too, but only then.
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonLayer.h"

class ModeResultLayer : public CommonLayer {
 public:
  static constexpr int kClearSound = 14;
  static constexpr int kButtonSound = 20;

  void onEnter() override;
  bool keyBackClicked() override;
  void setTouchEnabled(bool enabled) override;
  virtual void menuButtonClicked(engine::Ref* sender);
  void goHome();

  int getType() const { return type_; }
  engine::MenuItemSprite* getButton() const { return button_; }
  engine::Layer* getContent() const { return content_; }
  engine::SkeletonAnimation* getResultText(int n) const { return resultTexts_[n]; }
  engine::SkeletonAnimation* getOutcome() const { return outcome_; }
  // True once the timed sequence has ended.
  bool isSequenceDone() const { return done_; }

 protected:
  bool initWithType(int type);
  // Builds the window's own pieces and starts its timed sequence (on stage).
  virtual void drawFrame() = 0;
  // The sound the window opens with, once the music stops.
  virtual int openingSound() const { return kClearSound; }
  // Both text animations play with `skin`.
  void resultTextAni(const char* skin);
  // The sequence has ended: touch and the button on.
  void aniEnd();
  // Arena and tower: the outcome animation at the window's centre, hidden until
  // resultTextAni2 plays it with the skin "win" or "lose".
  void addOutcomeAnimation();
  void resultTextAni2(bool won);

  int type_ = 0;
  engine::Layer* content_ = nullptr;
  engine::Menu* menu_ = nullptr;
  engine::MenuItemSprite* button_ = nullptr;
  engine::SkeletonAnimation* resultTexts_[2] = {};
  engine::SkeletonAnimation* outcome_ = nullptr;
  bool built_ = false;
  bool done_ = false;
};
