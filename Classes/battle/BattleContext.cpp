/*
 * Turns the battle's speed settings and ticking flag into calls on its clock. The flag and the
 * waiting timer may be set in either order: each setter brings the timer's bound in line with the
 * flag.
 */
#include "battle/BattleContext.h"

#include <limits>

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

// The factor is kept, so setSpeedUp can change the base during slow motion: factor 0.5 with fast
// speed 2 gives 1.0, and switching the fast speed off then gives 0.5.
void BattleContext::gameSpeedChange(float factor) {
  speedFactor_ = factor;
  clock_.setTimeScale(factor * (setup_.speedUp ? setup_.fastSpeed : 1.0f));
}

void BattleContext::setTickOn() {
  ticking_ = true;
  // Lifts the infinite bound; firings already passed are not made up.
  if (tickWaiter_ != BattleClock::kNoTimer) clock_.skipUntil(tickWaiter_, clock_.now());
}

void BattleContext::setTickOff() {
  ticking_ = false;
  if (tickWaiter_ != BattleClock::kNoTimer) {
    clock_.skipUntil(tickWaiter_, std::numeric_limits<double>::infinity());
  }
}

void BattleContext::setTickWaiter(BattleClock::TimerId timer) {
  tickWaiter_ = timer;
  if (timer == BattleClock::kNoTimer) return;
  if (ticking_) {
    clock_.skipUntil(timer, clock_.now());
  } else {
    clock_.skipUntil(timer, std::numeric_limits<double>::infinity());
  }
}
