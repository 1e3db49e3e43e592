#pragma once
// The window that closes a tower battle: the result texts, the outcome ("win" or
// "lose") and the button back to the hub, which reopens the tower list.
#include "battle/ModeResultLayer.h"

class TowerResultLayer : public ModeResultLayer {
 public:
  // 0 won, 1 lost.
  static TowerResultLayer* create(int type);

 private:
  void drawFrame() override;
  void setWinFrame();
  void setLoseFrame() { setWinFrame(); }
};
