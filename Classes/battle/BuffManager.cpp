#include "battle/BuffManager.h"

#include <algorithm>

#include "battle/Actor.h"
#include "core/GameData.h"
#include "engine/base/Log.h"

namespace {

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
}

void BuffManager::Clear() {
  eraseBuffAll();
  owner_ = nullptr;
}

void BuffManager::addBuff(std::unique_ptr<Buff> buff) {
  if (!buff || !owner_ || owner_->getHp() <= 0) return;
  if (!buff->stackable) {
    for (auto entry = buffs_.begin(); entry != buffs_.end(); ++entry) {
      if (entry->second->buffId == buff->buffId && !entry->second->stackable) {
        erase(entry);
        break;
      }
    }
  }
  Buff& added = *buffs_.emplace(buff->index, std::move(buff)).first->second;
  if (!added.isFromBattleStartPassive()) {
    owner_->playBuffSkeleton(added.buffId, true);
    owner_->addBuffIcon(added.buffId, true);
    owner_->regBuffText(added.buffId);
  }
  logBuff("addBuff", added);
}

void BuffManager::erase(std::map<int, std::unique_ptr<Buff>>::iterator entry) {
  std::unique_ptr<Buff> buff = std::move(entry->second);
  buffs_.erase(entry);
  logBuff("eraseBuff", *buff);
  // Battle-start buffs never counted their marks up, so they do not count them down.
  if (owner_ && !buff->isFromBattleStartPassive()) {
    owner_->playBuffSkeleton(buff->buffId, false);
    owner_->addBuffIcon(buff->buffId, false);
  }
}

std::vector<Buff*> BuffManager::getBuff(std::initializer_list<int> ids) const {
  std::vector<Buff*> found;
  for (const auto& [index, buff] : buffs_) {
    if (std::find(ids.begin(), ids.end(), buff->buffId) != ids.end()) found.push_back(buff.get());
  }
  return found;
}

bool BuffManager::hasBuff(int id) const { return firstBuff(id) != nullptr; }

Buff* BuffManager::firstBuff(int id) const {
  for (const auto& [index, buff] : buffs_) {
    if (buff->buffId == id) return buff.get();
  }
  return nullptr;
}

bool BuffManager::eraseBuff(const Buff* buff) {
  if (!buff) return false;
  auto entry = buffs_.find(buff->index);
  if (entry == buffs_.end()) return false;
  erase(entry);
  return true;
}

void BuffManager::eraseBuff(const int& id) {
  for (auto entry = buffs_.begin(); entry != buffs_.end();) {
    auto next = std::next(entry);
    if (entry->second->buffId == id) erase(entry);
    entry = next;
  }
}

void BuffManager::eraseBuff(bool isBuff, int count) {
  int erased = 0;
  for (auto entry = buffs_.begin(); entry != buffs_.end();) {
    if (count > 0 && erased >= count) break;
    auto next = std::next(entry);
    const Buff& buff = *entry->second;
    if (buff.isDebuff() != isBuff && buff.isCleansable()) {
      erase(entry);
      ++erased;
    }
    entry = next;
  }
}

void BuffManager::eraseBuffAll() {
  while (!buffs_.empty()) erase(buffs_.begin());
}

bool BuffManager::isHaveDeBuff() const {
  return std::any_of(buffs_.begin(), buffs_.end(),
                     [](const auto& entry) { return entry.second->isDebuff(); });
}

int BuffManager::getBuffCount(bool isBuff) const {
  return static_cast<int>(std::count_if(buffs_.begin(), buffs_.end(), [isBuff](const auto& entry) {
    return entry.second->isDebuff() != isBuff;
  }));
}

template <typename Visit>
void BuffManager::walkStanding(Visit visit) {
  if (buffs_.empty()) return;
  // Indexes only rise: a buff added during the walk comes after `last`. Each step
  // looks the next index up afresh, as the one visited may be gone.
  const int last = buffs_.rbegin()->first;
  for (auto entry = buffs_.begin(); entry != buffs_.end() && entry->first <= last;) {
    const int index = entry->first;
    if (!visit(*entry->second)) return;
    entry = buffs_.upper_bound(index);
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
    if (--buff.effectTurn <= 0) eraseBuff(&buff);
    return true;
  });
}
