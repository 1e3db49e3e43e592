#pragma once
// The fighters of the running battle: it makes them at their start positions and
// keeps every list the turn loop and the skills ask about (all fighters in creation
// order, the dead in order of death, the turn order, the queued passive plays), the
// active, pending and touch-chosen fighters and the defence tower. Targeting is in
// ActorTargeting.cpp.
#include <deque>
#include <memory>
#include <vector>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/MonsterOrderSort.h"
#include "battle/PassivePlayInfo.h"
#include "core/DefenceTowerInfo.h"
#include "core/MonCreateData.h"
#include "engine/base/Types.h"

class ActorManager {
 public:
  static constexpr int kSideSize = 5;

  static ActorManager* getInstance();

  // Clears, then makes the fighters of the next battle on `context`.
  void beginBattle(BattleContext& context);
  // Removes every fighter and the tower, empties every list; the next order
  // computation rolls every speed.
  void Clear();
  // The context is going away: its fighters go with it.
  void releaseContext(const BattleContext* context);
  BattleContext* getContext() const { return context_; }

  // The start position of slot `slot` on a side of `count` fighters.
  static engine::Vec2 startPosition(int camp, int slot, int count);
  // A fighter at its start position, appended to the list; null when it cannot be
  // made (or no battle has begun).
  Actor* createActor(int camp, const MonCreateData& block, int slot, int count);
  // One side from its stat blocks by party slot (a block with monster id 0 is an
  // empty slot): made in the order slots 1, 2, 3, 4, 0 (the leader last), the k-th
  // made taking start slot 4 - k of the number present.
  void createSide(int camp, const std::vector<MonCreateData>& blocksBySlot);
  // The tower of tower battles: takes turns, never a target.
  void setDefenceTower(std::unique_ptr<Actor> tower);
  // Makes the tower of a tower battle and keeps it apart from the fighters; null
  // when no battle has begun.
  Actor* createDefenceTower(const DefenceTowerInfo& info);
  Actor* getDefenceTower() const { return defenceTower_.get(); }

  const std::vector<std::unique_ptr<Actor>>& getActors() const { return actors_; }
  const std::vector<Actor*>& getDeadActors() const { return deadActors_; }
  const std::vector<MonsterOrderSort>& getOrderList() const { return orderList_; }

  // Depth order and state texts of every fighter; every tick of the turn loop.
  void updateZorderAndShadow();
  Actor* getTargetActor() const { return targetActor_; }
  Actor* getActiveActor() const { return activeActor_; }
  // Shows the select effect of a new active fighter unless the automatic mode is on.
  void setActiveActor(Actor* actor);
  Actor* getPendingActor() const { return pendingActor_; }
  void setPendingActor(Actor* actor) { pendingActor_ = actor; }
  bool isAllIdle() const;
  // True while a fighter runs a move that has not reached its end by now.
  bool isAnyFighterMoving() const;
  // A repeating timer whose task reads only where fighters stand skips its firings
  // until a fighter starts a move or is put somewhere.
  void holdUntilFighterMoves(BattleClock::TimerId timer);
  // A fighter started a move or was put somewhere: the held timers fire again.
  void fighterMoved();
  bool isAllOut(int camp) const;
  Actor* findActor(int camp, int battlePosition) const;
  void findActor(int camp, bool aliveOnly, std::vector<Actor*>& out) const;
  Actor* findLeader(int camp) const;
  Actor* getReadyCounterAttackActor() const;
  void setDeadMon(Actor* actor);
  void setResurrectionMon(Actor* actor);

  // --- turn order ------------------------------------------------------------------
  // The first entry's fighter when it has a full gauge, else null.
  Actor* getNextActiveActor() const;
  // Rebuilds and sorts the order and advances everyone's action points so that the
  // first entry is full.
  void calcMonsterOrder();
  static int sortFuctionAsc(const void* a, const void* b);

  // --- passive plays ---------------------------------------------------------------
  // Queues the actor aimed at its lastTarget (true) or lastAttacker; an actor already
  // queued keeps its first entry.
  void pushPassivePlay(Actor* actor, bool toLastTarget);
  bool popPassivePlay(PassivePlayInfo& out);
  const std::deque<PassivePlayInfo>& getPassivePlays() const { return passivePlays_; }

  // --- targeting (ActorTargeting.cpp) ----------------------------------------------
  // stat: 0 attack, 1 hit points, 2 speed.
  Actor* findActorStat(const int& camp, int stat, bool highest) const;
  Actor* findActorBuff(const int& camp, int skillId) const;
  Actor* findActorDeBuff(const int& camp, int skillId) const;
  Actor* findActorAttack(const int& camp, int attackerAttribute) const;
  Actor* findActorResurrection(const int& camp) const;
  Actor* findActorRestore(const int& camp) const;
  bool checkActorHealAI(const int& camp, int targetKind, const Actor* caster) const;
  // The automatic targets of a skill, appended to `out`.
  bool getTargetActors(Actor* caster, int skillId, std::vector<Actor*>* out);
  // The touch choice for a skill of `targetKind`; (0, 0) clears it.
  void setTargetActor(engine::Vec2 point, int targetKind);
  void showTargetMark(int skillSlot);
  void hideTargetMark();

 private:
  ActorManager() = default;
  bool isProvoked(int targetKind) const;
  int elementMark(const Actor& target) const;

  BattleContext* context_ = nullptr;
  std::vector<std::unique_ptr<Actor>> actors_;
  Actor* targetActor_ = nullptr;
  Actor* activeActor_ = nullptr;
  std::vector<Actor*> deadActors_;
  std::deque<PassivePlayInfo> passivePlays_;
  Actor* pendingActor_ = nullptr;
  std::unique_ptr<Actor> defenceTower_;
  bool needSpeedRoll_ = true;
  std::vector<MonsterOrderSort> orderList_;
  std::vector<BattleClock::TimerId> heldForMoves_;
};
