/*
 * Owns the fighters and the defence tower of the running battle and keeps the lists that refer to
 * them. The fighter list and the tower pointer hold ownership, while the turn order, the dead, the
 * passive plays and the active, pending and target pointers only refer to fighters, so Clear drops
 * them all together. A battle starts with beginBattle, which sets the context that creation needs,
 * and then the sides are made. From there calcMonsterOrder sorts everyone by the ticks missing to
 * a full gauge, and getNextActiveActor reads the front entry.
 */
#include "battle/ActorManager.h"

#include <algorithm>
#include <limits>

#include "battle/BattleIds.h"
#include "battle/DefenceTowerActor.h"

namespace {

// Start positions in the 480 x 320 battle layout, by (fighter count - 1) x 5 + slot.
const float kFriendX[25] = {0,   0,   0, 0,  120, 0,   0,   0,  90, 140, 0,   0,  50,
                            120, 160, 0, 40, 70,  120, 160, 70, 40, 110, 120, 160};
// Each used entry is 480 minus the friend entry, such as 480 - 120 = 360, so the camps mirror each
// other. The zeros belong to slots that createSide does not hand out: with three fighters it uses
// slots 4, 3 and 2.
const float kEnemyX[25] = {0,   0,   0, 0,   360, 0,   0,   0,   390, 340, 0,   0,  430,
                           360, 320, 0, 440, 410, 360, 320, 410, 440, 370, 360, 320};
const float kY[25] = {0,  0,   0, 0,  90,  0,  0,   0,  50, 120, 0,  0, 90,
                      40, 120, 0, 60, 110, 40, 130, 90, 40, 140, 40, 90};

// Fewer ticks to a full gauge first, then the faster, then the one made first.
bool movesFirst(const MonsterOrderSort& left, const MonsterOrderSort& right) {
  if (left.ticks != right.ticks) return left.ticks < right.ticks;
  const int leftSpeed = left.actor->getCurrentSpd();
  const int rightSpeed = right.actor->getCurrentSpd();
  if (leftSpeed != rightSpeed) return leftSpeed > rightSpeed;
  return left.actor->getSerial() < right.actor->getSerial();
}

}  // namespace

// Made on the first call and never deleted, so its fighters are not destroyed during static
// destruction at exit.
ActorManager* ActorManager::getInstance() {
  static ActorManager* instance = new ActorManager();
  return instance;
}

void ActorManager::beginBattle(BattleContext& context) {
  // Clearing reaches each old fighter's own context, so an earlier context must still exist here
  // or have gone through releaseContext.
  Clear();
  context_ = &context;
}

void ActorManager::Clear() {
  deadActors_.clear();
  // The presentation is told while the fighter still exists, since actors_.clear() destroys it.
  for (const auto& actor : actors_) actor->getContext().presentation().fighterRemoved(*actor);
  actors_.clear();
  orderList_.clear();
  if (defenceTower_) defenceTower_->getContext().presentation().fighterRemoved(*defenceTower_);
  defenceTower_.reset();
  passivePlays_.clear();
  heldForMoves_.clear();
  targetActor_ = nullptr;
  activeActor_ = nullptr;
  pendingActor_ = nullptr;
  needSpeedRoll_ = true;
}

void ActorManager::releaseContext(const BattleContext* context) {
  // A context that is no longer the current one must not wipe the battle that replaced it.
  if (context_ != context) return;
  Clear();
  context_ = nullptr;
}

// The row is count - 1 and the column is slot: count 3 and slot 4 give index 2 x 5 + 4 = 14, which
// puts a friend at (160, 120) and an enemy at (320, 120). Out-of-range input returns a default
// point instead of reading past the tables.
engine::Vec2 ActorManager::startPosition(int camp, int slot, int count) {
  if (count < 1 || count > kSideSize || slot < 0 || slot >= kSideSize) return {};
  const int index = (count - 1) * kSideSize + slot;
  return {camp == eActorCamp_Friend ? kFriendX[index] : kEnemyX[index], kY[index]};
}

Actor* ActorManager::createActor(int camp, const MonCreateData& block, int slot, int count) {
  if (!context_) return nullptr;
  std::unique_ptr<Actor> actor =
      Actor::create(*context_, block, camp, startPosition(camp, slot, count), slot);
  if (!actor) return nullptr;
  // The list holds owning pointers, so its growth moves no fighter and the returned pointer stays
  // good until Clear.
  actors_.push_back(std::move(actor));
  return actors_.back().get();
}

// Gathers the filled slots first, because the start positions depend on how many there are. With
// slots 0, 2 and 3 filled the order is 2, 3, 0 and they take start slots 4, 3 and 2, so a friendly
// leader stands at (50, 90).
void ActorManager::createSide(int camp, const std::vector<MonCreateData>& blocksBySlot) {
  static const int kCreationOrder[kSideSize] = {1, 2, 3, 4, 0};
  std::vector<const MonCreateData*> present;
  for (int slot : kCreationOrder) {
    // A vector shorter than five counts as having empty slots at its end.
    if (slot < static_cast<int>(blocksBySlot.size()) && blocksBySlot[slot].getMonID() > 0) {
      present.push_back(&blocksBySlot[slot]);
    }
  }
  const int count = static_cast<int>(present.size());
  for (int k = 0; k < count; ++k) createActor(camp, *present[k], kSideSize - 1 - k, count);
}

void ActorManager::setDefenceTower(std::unique_ptr<Actor> tower) {
  defenceTower_ = std::move(tower);
}

Actor* ActorManager::createDefenceTower(const DefenceTowerInfo& info) {
  if (!context_) return nullptr;
  setDefenceTower(DefenceTowerActor::create(*context_, info));
  return defenceTower_.get();
}

void ActorManager::updateZorderAndShadow() {
  if (!context_ || !context_->presentation().showsFighters()) return;
  for (const auto& actor : actors_) actor->uiPositionChange();
}

void ActorManager::setActiveActor(Actor* actor) {
  activeActor_ = actor;
  if (actor && context_ && !context_->isAutoMode()) {
    actor->showSelectMark(true);
  }
}

// The dead count as idle, so a fallen fighter cannot keep this false. The tower is not asked.
bool ActorManager::isAllIdle() const {
  return std::all_of(actors_.begin(), actors_.end(),
                     [](const auto& actor) { return !actor->isAlive() || actor->isIdle(); });
}

// Unlike isAllIdle, this asks the tower and the dead too.
bool ActorManager::isAnyFighterMoving() const {
  if (defenceTower_ && defenceTower_->isMoving()) return true;
  return std::any_of(actors_.begin(), actors_.end(),
                     [](const auto& actor) { return actor->isMoving(); });
}

void ActorManager::holdUntilFighterMoves(BattleClock::TimerId timer) {
  if (!context_) return;
  // Skipping until infinity parks the timer without ending it; fighterMoved brings the limit back
  // to now.
  context_->clock().skipUntil(timer, std::numeric_limits<double>::infinity());
  heldForMoves_.push_back(timer);
}

void ActorManager::fighterMoved() {
  if (heldForMoves_.empty() || !context_) return;
  // Timers that ended meanwhile are ignored by the clock.
  for (BattleClock::TimerId timer : heldForMoves_)
    context_->clock().skipUntil(timer, context_->clock().now());
  heldForMoves_.clear();
}

// Also true for a camp that has no fighters; the tower is not counted.
bool ActorManager::isAllOut(int camp) const {
  return std::none_of(actors_.begin(), actors_.end(), [camp](const auto& actor) {
    return actor->getCamp() == camp && actor->isAlive();
  });
}

// Finds dead fighters too, so a caller that needs a living one must check.
Actor* ActorManager::findActor(int camp, int battlePosition) const {
  for (const auto& actor : actors_) {
    if (actor->getCamp() == camp && actor->getBattlePosition() == battlePosition)
      return actor.get();
  }
  return nullptr;
}

void ActorManager::findActor(int camp, bool aliveOnly, std::vector<Actor*>& out) const {
  // A side at most: one allocation instead of the vector growing three times.
  out.reserve(out.size() + kSideSize);
  for (const auto& actor : actors_) {
    if (actor->getCamp() == camp && (!aliveOnly || actor->isAlive())) out.push_back(actor.get());
  }
}

Actor* ActorManager::findLeader(int camp) const {
  for (const auto& actor : actors_) {
    if (actor->getCamp() == camp && actor->getStatBlock().getPartyPosition() == 0) {
      return actor.get();
    }
  }
  return nullptr;
}

Actor* ActorManager::getReadyCounterAttackActor() const {
  for (const auto& actor : actors_) {
    if (actor->isAlive() && actor->getCounterState() == Actor::CounterReady) return actor.get();
  }
  return nullptr;
}

void ActorManager::setDeadMon(Actor* actor) {
  deadActors_.push_back(actor);
  // The point (0, 0) makes setTargetActor clear the choice, so it does not keep naming a dead
  // fighter.
  if (actor == targetActor_) setTargetActor({0.0f, 0.0f}, 0);
}

void ActorManager::setResurrectionMon(Actor* actor) {
  // Keeps the remaining entries in order of death, which findActorResurrection relies on.
  deadActors_.erase(std::remove(deadActors_.begin(), deadActors_.end(), actor), deadActors_.end());
}

// --- turn order --------------------------------------------------------------------

Actor* ActorManager::getNextActiveActor() const {
  if (orderList_.empty()) return nullptr;
  Actor* first = orderList_.front().actor;
  // Testing the front is enough, since sorting puts the fewest missing ticks there.
  return first && first->isMaxAp() ? first : nullptr;
}

int ActorManager::sortFuctionAsc(const void* a, const void* b) {
  const auto* left = static_cast<const MonsterOrderSort*>(a);
  const auto* right = static_cast<const MonsterOrderSort*>(b);
  // An entry without a fighter compares as equal, because movesFirst would dereference it.
  if (!left || !right || !left->actor || !right->actor) return 0;
  if (movesFirst(*left, *right)) return -1;
  return movesFirst(*right, *left) ? 1 : 0;
}

void ActorManager::calcMonsterOrder() {
  // Clear sets this flag, so the whole field rolls together once per battle; later calls keep the
  // speeds already rolled.
  if (needSpeedRoll_) {
    needSpeedRoll_ = false;
    for (const auto& actor : actors_) {
      if (actor->isAlive()) actor->setCurrentSpd();
    }
    if (defenceTower_) defenceTower_->setCurrentSpd();
  }
  orderList_.clear();
  auto entry = [](Actor* actor) {
    // A speed never rolled would divide by zero; such a fighter rolls now.
    if (actor->getCurrentSpd() < 1) actor->setCurrentSpd();
    return MonsterOrderSort{(kMaxActionPoints - actor->getAp()) / actor->getCurrentSpd(), actor};
  };
  for (const auto& actor : actors_) {
    if (actor->isAlive()) orderList_.push_back(entry(actor.get()));
  }
  if (defenceTower_) orderList_.push_back(entry(defenceTower_.get()));
  if (orderList_.size() < 2) return;

  // The comparator is a total order (the creation serial breaks the last tie), so
  // any sort gives qsort's order; this one needs no buffer nor calls through a pointer.
  std::sort(orderList_.begin(), orderList_.end(),
            [](const MonsterOrderSort& a, const MonsterOrderSort& b) { return movesFirst(a, b); });
  // The front entry's ticks pass for everyone. With ticks 2 and 5, and speed 100 for the second,
  // the entries become 0 and 3: the first gets a full gauge and the second stands 300 points short
  // of one.
  const int firstTicks = orderList_.front().ticks;
  for (MonsterOrderSort& sorted : orderList_) {
    sorted.ticks -= firstTicks;
    sorted.actor->setAp(kMaxActionPoints - sorted.actor->getCurrentSpd() * sorted.ticks);
  }
}

// --- passive plays -------------------------------------------------------------------

void ActorManager::pushPassivePlay(Actor* actor, bool toLastTarget) {
  if (!actor) return;
  for (const PassivePlayInfo& queued : passivePlays_) {
    if (queued.actor == actor) return;
  }
  // The target is read now, so a later hit on the actor does not redirect the queued play.
  passivePlays_.push_back(
      {actor, toLastTarget ? actor->getLastTarget() : actor->getLastAttacker()});
}

bool ActorManager::popPassivePlay(PassivePlayInfo& out) {
  // An empty queue leaves `out` untouched. Once popped, an actor can be queued again.
  if (passivePlays_.empty()) return false;
  out = passivePlays_.front();
  passivePlays_.pop_front();
  return true;
}
