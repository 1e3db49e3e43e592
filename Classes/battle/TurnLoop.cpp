/*
 * Drives the battle from a repeating timer. A tick acts only while ticking is on and all fighters
 * are idle: it looks for a beaten side, closes the running turn and starts at most one action. An
 * action that starts switches ticking off, so no other begins until it is on again.
 */
#include "battle/TurnLoop.h"

#include <utility>

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"

namespace {

constexpr float kReadyDelay = 0.3f;
constexpr float kReadyDelayWithGlow = 1.3f;  // time to see which skills are about to be ready

}  // namespace

TurnLoop::TurnLoop(BattleContext& context, GameOverHandler onGameOver)
    : context_(context), onGameOver_(std::move(onGameOver)) {}

TurnLoop::~TurnLoop() { context_.clock().cancelAll(this); }

void TurnLoop::resume() {
  // Stops a timer that may still run, so that resuming twice does not leave two.
  stop();
  tick_ = context_.clock().runEvery(this, kTickInterval, [this](float) { tick50ms(); });
  // With no fighters shown, a tick while ticking is off has nothing to do.
  if (!context_.presentation().showsFighters()) context_.setTickWaiter(tick_);
}

void TurnLoop::ready() {
  resume();
  bool glowing = false;
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    const int turns = actor->getActive2SkillRemainTurn();
    if (actor->isAlive() && (turns == 0 || turns == 1)) {
      actor->showBackGaugeBarEffect(true);
      glowing = true;
    }
  }
  // The callback captures the context and not the loop; the timer is still registered under the
  // loop, whose destructor cancels it.
  BattleContext& context = context_;
  context_.clock().runAfter(this, glowing ? kReadyDelayWithGlow : kReadyDelay,
                            [&context] { context.setTickOn(); });
}

void TurnLoop::stop() {
  context_.setTickWaiter(BattleClock::kNoTimer);
  context_.clock().cancel(tick_);
  tick_ = BattleClock::kNoTimer;
}

void TurnLoop::gameOver(int outcome) {
  // Ticking and timer end before the handler is called, so it finds the loop at rest.
  context_.setTickOff();
  stop();
  if (onGameOver_) onGameOver_(outcome);
}

void TurnLoop::tick50ms() {
  ActorManager* manager = ActorManager::getInstance();
  manager->updateZorderAndShadow();
  if (!context_.isTickOn() || !manager->isAllIdle()) return;
  // The enemy side first: a tick that finds both sides out is a win.
  if (manager->isAllOut(eActorCamp_Enemy)) {
    gameOver(0);
    return;
  }
  if (manager->isAllOut(eActorCamp_Friend)) {
    gameOver(1);
    return;
  }
  manager->setTargetActor({0.0f, 0.0f}, 0);
  endRunningTurn();
  startNextAction();
}

void TurnLoop::endRunningTurn() {
  ActorManager* manager = ActorManager::getInstance();
  Actor* active = manager->getActiveActor();
  if (!active) return;
  const int turns = active->getActive2SkillRemainTurn();
  // One turn left switches the glow on and more switch it off; at 0 it stays as it is.
  if (turns == 1) active->showBackGaugeBarEffect(true);
  if (turns > 1) active->showBackGaugeBarEffect(false);
  active->getBuffManager().turnEnd();
  manager->setActiveActor(nullptr);
}

// Counterattacks come first, then queued passives, then the pending fighter, then the next in
// order.
void TurnLoop::startNextAction() {
  ActorManager* manager = ActorManager::getInstance();
  if (Actor* counter = manager->getReadyCounterAttackActor()) {
    if (counter->turnCounter()) {
      context_.setTickOff();
    } else {
      // A counter that did not start is cleared, or each later tick would find it again and get no
      // further.
      counter->clearCounter();
    }
    return;
  }
  PassivePlayInfo play;
  if (manager->popPassivePlay(play)) {
    if (play.actor->turnPassive(play.target)) context_.setTickOff();
    return;
  }
  if (Actor* pending = manager->getPendingActor()) {
    // Cleared before the turn starts, so the same fighter is not picked again by the next tick.
    manager->setPendingActor(nullptr);
    if (pending->turnStart(false)) context_.setTickOff();
    return;
  }
  if (Actor* next = manager->getNextActiveActor()) {
    if (next->turnStart(true)) context_.setTickOff();
    return;
  }
  // Reached when nobody is left to act; the new order is used from a later tick on.
  manager->calcMonsterOrder();
  context_.presentation().turnOrderChanged(manager->getOrderList());
}
