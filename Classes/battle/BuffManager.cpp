/*
 * Holds a fighter's buffs in a vector sorted by index and keeps the fighter's skeletons and icons
 * in step with it. addBuff() and erase() are the two places that change the list, and both report
 * to the owner. Visits may kill the owner or erase buffs, so walkStanding() finds its place again
 * by index and not by position. The sorted order is what makes the binary search in after() work.
 */
#include "battle/BuffManager.h"

#include <algorithm>

#include "battle/Actor.h"
#include "core/GameData.h"
#include "engine/base/Log.h"

namespace {

constexpr std::size_t kTypicalBuffs = 8;  // a fighter seldom bears more at a time

void logBuff(const char* what, const Buff& buff) {
  if (GameData::sharedDirector()->debugLevel <= 0) return;
  engine::logDebug("BuffManager::%s monSeq=%d, monID=%d, skillID=%d, buffID=%d, buffIndex=%d", what,
                   buff.owner ? buff.owner->getSeq() : 0, buff.owner ? buff.owner->getID() : 0,
                   buff.skill ? buff.skill->getId() : 0, buff.buffId, buff.index);
}

}  // namespace

void BuffManager::init(Actor* owner) {
  Clear();
  owner_ = owner;
  buffs_.reserve(kTypicalBuffs);
}

void BuffManager::Clear() {
  // The buffs go while the owner is still known, because erase() needs it to take their skeletons
  // and icons back.
  eraseBuffAll();
  owner_ = nullptr;
}

void BuffManager::addBuff(std::unique_ptr<Buff> buff) {
  if (!buff || !owner_ || owner_->getHp() <= 0) return;
  if (!buff->stackable) {
    for (std::size_t at = 0; at < buffs_.size(); ++at) {
      // Only a non-stacking buff of the same id is replaced; stacking ones of that id stay beside
      // the new buff.
      if (buffs_[at]->buffId == buff->buffId && !buffs_[at]->stackable) {
        erase(at);
        break;
      }
    }
  }
  // Indexes only rise: the newest buff comes last.
  buffs_.push_back(std::move(buff));
  Buff& added = *buffs_.back();
  if (!added.isFromBattleStartPassive()) {
    owner_->playBuffSkeleton(added.buffId, true);
    owner_->addBuffIcon(added.buffId, true);
    owner_->regBuffText(added.buffId);
  }
  logBuff("addBuff", added);
}

void BuffManager::erase(std::size_t at) {
  // Moved out of the list first: the owner is told when the buff is already gone from it, yet the
  // object lives until this method returns and can still be read.
  std::unique_ptr<Buff> buff = std::move(buffs_[at]);
  buffs_.erase(buffs_.begin() + static_cast<std::ptrdiff_t>(at));
  logBuff("eraseBuff", *buff);
  // Battle-start buffs never counted their marks up, so they do not count them down.
  if (owner_ && !buff->isFromBattleStartPassive()) {
    owner_->playBuffSkeleton(buff->buffId, false);
    owner_->addBuffIcon(buff->buffId, false);
  }
}

// With indexes 3, 7 and 9, after(7) is position 2 and after(6) is position 1; after(9) is 3, the
// end.
std::size_t BuffManager::after(int index) const {
  return static_cast<std::size_t>(
      std::upper_bound(
          buffs_.begin(), buffs_.end(), index,
          [](int value, const std::unique_ptr<Buff>& buff) { return value < buff->index; }) -
      buffs_.begin());
}

// The manager keeps ownership, so a returned pointer is good only until that buff is erased.
std::vector<Buff*> BuffManager::getBuff(std::initializer_list<int> ids) const {
  std::vector<Buff*> found;
  for (const auto& buff : buffs_) {
    if (std::find(ids.begin(), ids.end(), buff->buffId) == ids.end()) continue;
    // Room for all at the first found, instead of growing one by one.
    if (found.empty()) found.reserve(buffs_.size());
    found.push_back(buff.get());
  }
  return found;
}

bool BuffManager::hasBuff(int id) const { return firstBuff(id) != nullptr; }

Buff* BuffManager::firstBuff(int id) const {
  for (const auto& buff : buffs_) {
    if (buff->buffId == id) return buff.get();
  }
  return nullptr;
}

bool BuffManager::eraseBuff(const Buff* buff) {
  if (!buff) return false;
  // The first index above one less than the wanted is the wanted one itself, if it is still here.
  // The pointer is read for its index, so it must still be alive.
  const std::size_t at = after(buff->index - 1);
  if (at == buffs_.size() || buffs_[at]->index != buff->index) return false;
  erase(at);
  return true;
}

void BuffManager::eraseBuff(const int& id) {
  for (std::size_t at = 0; at < buffs_.size();) {
    if (buffs_[at]->buffId == id) {
      // The next buff moves into this position, so `at` advances only when nothing is erased.
      erase(at);
    } else {
      ++at;
    }
  }
}

void BuffManager::eraseBuff(bool isBuff, int count) {
  int erased = 0;
  for (std::size_t at = 0; at < buffs_.size();) {
    if (count > 0 && erased >= count) break;
    const Buff& buff = *buffs_[at];
    // isDebuff() differs from isBuff exactly when the kind matches. Buffs that are not cleansable
    // are passed over and do not use up the count.
    if (buff.isDebuff() != isBuff && buff.isCleansable()) {
      erase(at);
      ++erased;
    } else {
      ++at;
    }
  }
}

void BuffManager::eraseBuffAll() {
  while (!buffs_.empty()) erase(0);
}

bool BuffManager::isHaveDeBuff() const {
  return std::any_of(buffs_.begin(), buffs_.end(),
                     [](const auto& buff) { return buff->isDebuff(); });
}

int BuffManager::getBuffCount(bool isBuff) const {
  return static_cast<int>(std::count_if(buffs_.begin(), buffs_.end(), [isBuff](const auto& buff) {
    return buff->isDebuff() != isBuff;
  }));
}

template <typename Visit>
void BuffManager::walkStanding(Visit visit) {
  if (buffs_.empty()) return;
  // A buff added during the walk comes after `last`. Each step looks the next index
  // up afresh, as the one visited may be gone.
  const int last = buffs_.back()->index;
  for (std::size_t at = 0; at < buffs_.size() && buffs_[at]->index <= last;) {
    // Copied before the visit, which may destroy the buff. With 3, 5 and 8 borne, if the visit to
    // 3 erases both 3 and 5, after(3) leads straight to 8.
    const int index = buffs_[at]->index;
    if (!visit(*buffs_[at])) return;
    at = after(index);
  }
}

void BuffManager::turnStart() {
  if (!owner_ || owner_->getHp() <= 0) return;
  // A turn may kill the owner, and death erases buffs.
  walkStanding([this](Buff& buff) {
    buff.turn();
    return owner_->getHp() > 0;
  });
}

void BuffManager::turnEnd() {
  walkStanding([this](Buff& buff) {
    // A buff with 1 turn left ends here, one with 2 stays with 1. After the erase the reference is
    // dead, and nothing below touches it.
    if (--buff.effectTurn <= 0) eraseBuff(&buff);
    return true;
  });
}
