#pragma once
// The window that closes a raid battle. It takes over the boss gauge of the battle
// screen: the gauge drops to a quarter of the window's height and shows what share
// of the raid boss's maximum HP this battle took away.
#include "battle/ModeResultLayer.h"
#include "battle/RaidBossGaugeLayer.h"
#include "engine/base/RefPtr.h"

class RaidResultLayer : public ModeResultLayer {
 public:
  // 0 won, 1 lost; the gauge may be null (nothing to show of the boss).
  static RaidResultLayer* create(int type, RaidBossGaugeLayer* gauge);

  RaidBossGaugeLayer* getGauge() const { return gauge_.get(); }

 private:
  bool initWithType(int type, RaidBossGaugeLayer* gauge);
  void drawFrame() override;
  void setWinFrame();
  void setLoseFrame() { setWinFrame(); }

  engine::RefPtr<RaidBossGaugeLayer> gauge_;
};
