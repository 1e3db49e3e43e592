#pragma once
// The raid boss's hit points at the top of a raid battle. It keeps the boss's HP as
// the battle came on stage in the game state (the raid's damage is counted from it),
// shakes and flashes whenever the boss loses HP, and at the end the raid result
// window moves it down and shows the share of the raid's maximum this battle took.
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

class Actor;

class RaidBossGaugeLayer : public engine::Layer {
 public:
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeAmplitude = 5.0f;

  static RaidBossGaugeLayer* create();

  // Attaches the boss and stores its HP now as the start HP; false for null.
  bool setBoss(const Actor* boss);
  void attackedSfx();
  // The battle is over: the gauge keeps the boss's last HP and stops following it,
  // so it outlives the fighters.
  void releaseBoss();
  // The end: drops to a quarter of the window height.
  void resultSfx();
  // The end: the damage share of the raid's maximum, in hundredths of a per cent.
  void resultSfx2();

  // This battle's damage in hundredths of a per cent of `maxHp` (0 for a maximum of 0).
  static int damageShare(int startHp, int hpNow, int maxHp);

  engine::ProgressTimer* getHpBar() const { return hpBar_; }
  engine::ProgressTimer* getSourceBar() const { return sourceBar_; }
  engine::Sprite* getFlash() const { return flash_; }
  // The row of resultSfx2: minus, whole per cent, dot, hundredths, per cent.
  engine::Layer* getShareRow() const { return shareRow_; }
  bool isShaking() const { return shakeLeft_ > 0.0f; }
  engine::Vec2 getRestPosition() const { return restPosition_; }

 private:
  bool init() override;
  void update(float dt) override;
  // HP in per cent of the boss fighter's own maximum (0 for a maximum of 0).
  int hpPercent() const;
  void shakeStep(float dt);

  const Actor* boss_ = nullptr;
  engine::Sprite* back_ = nullptr;
  engine::Sprite* portrait_ = nullptr;
  engine::ProgressTimer* sourceBar_ = nullptr;
  engine::ProgressTimer* hpBar_ = nullptr;
  engine::Sprite* flash_ = nullptr;
  engine::Layer* shareRow_ = nullptr;
  bool firstHit_ = true;
  engine::Vec2 restPosition_;
  int lastHp_ = 0;
  float shakeLeft_ = 0.0f;
};
