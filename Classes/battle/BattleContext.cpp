#include "battle/BattleContext.h"

#include "battle/ActorManager.h"
#include "battle/BattleIds.h"

BattleContext::BattleContext(BattleClock& clock, BattlePresentation& presentation,
                             const BattleSetup& setup)
    : clock_(clock),
      presentation_(presentation),
      setup_(setup),
      rolls_(setup.seed),
      cosmetic_(setup.seed + 1) {
  gameSpeedChange(1.0f);
}

BattleContext::~BattleContext() { ActorManager::getInstance()->releaseContext(this); }

void BattleContext::countTurn(int camp) {
  ++skillTotalCount_;
  if (camp == eActorCamp_Friend) ++skillCount_;
}

void BattleContext::setSpeedUp(bool on) {
  setup_.speedUp = on;
  gameSpeedChange(speedFactor_);
}

void BattleContext::gameSpeedChange(float factor) {
  speedFactor_ = factor;
  clock_.setTimeScale(factor * (setup_.speedUp ? setup_.fastSpeed : 1.0f));
}
