#pragma once
// The battle's progress, one step per 0.05 s tick while ticking is on and every
// fighter is idle: the end of the battle when a side is out, the end of the running
// turn, then a counterattack, a queued passive play, a deferred turn start or the
// next fighter by action points, and a new turn order when nobody is ready. Every
// step that starts an action turns ticking off until the action has ended.
#include <functional>

#include "battle/BattleClock.h"

class BattleContext;

class TurnLoop {
 public:
  static constexpr float kTickInterval = 0.05f;
  // Outcome: 0 the player's side won, 1 it lost.
  using GameOverHandler = std::function<void(int outcome)>;

  TurnLoop(BattleContext& context, GameOverHandler onGameOver);
  ~TurnLoop();
  TurnLoop(const TurnLoop&) = delete;
  TurnLoop& operator=(const TurnLoop&) = delete;

  // Starts the tick, shows the gauge glows of the skills about to be ready and turns
  // ticking on after 1.3 s when there are any, else after 0.3 s.
  void ready();
  void tick50ms();
  // Starts the tick again after the battle was continued (ticking is the caller's).
  void resume();
  // Stops the tick (the battle ended or the scene goes).
  void stop();
  bool isRunning() const { return tick_ != BattleClock::kNoTimer; }

 private:
  void gameOver(int outcome);
  void endRunningTurn();
  void startNextAction();

  BattleContext& context_;
  GameOverHandler onGameOver_;
  BattleClock::TimerId tick_ = BattleClock::kNoTimer;
};
