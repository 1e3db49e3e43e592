/*
 * Keeps the held monsters by seq together with a count per monster id, and answers room, team and
 * evolution questions from them. Both init and single changes go through setMonster, which keeps
 * map, counts and the registered list in step. Table data comes from findMonsterRow, while
 * inventory size and team pages are read from GameData at each call.
 */
#include "core/MonsterManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterListListener.h"
#include "core/ReplyRows.h"
#include "core/TableLookup.h"
#include "engine/base/Log.h"

namespace {

constexpr int kRareSymbolBase = 5000;
constexpr int kTenDraw = 10;

}  // namespace

MonsterManager* MonsterManager::sharedDirector() {
  // Allocated once and never deleted, so the pointer stays good until the process ends.
  static MonsterManager* instance = new MonsterManager();
  return instance;
}

void MonsterManager::init(const Json::Value& rows) {
  Clear();
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    UserMonster monster;
    monster.set(row);
    setMonster(monster);
  });
}

// The table check comes before everything else, so even a removal is ignored when its id has no
// table row. After that the seq decides: a removal, a replacement of the held entry, or a new
// entry.
void MonsterManager::setMonster(const UserMonster& monster) {
  if (!findMonsterRow(monster.mon_id)) {
    if (GameData::sharedDirector()->debugLevel >= 1) {
      engine::logDebug("MonsterManager::addMonster failed %d not exists dataSheet", monster.mon_id);
    }
    return;
  }
  const auto held = m_monsters.find(monster.seq);
  if (monster.del_yn) {
    // The count goes down by the id that was held under the seq.
    if (held != m_monsters.end()) {
      // Must come before the erase, which invalidates the iterator the id is read through.
      countOneLess(held->second.mon_id);
      m_monsters.erase(held);
    }
    if (m_listListener) m_listListener->removeMonster(monster.seq);
    return;
  }
  if (held != m_monsters.end()) {
    // An evolution keeps the seq and changes the id: the counts follow it.
    if (held->second.mon_id != monster.mon_id) {
      // If seq 7 goes from id 101 to 102, the count of 101 drops and that of 102 rises. This has
      // to happen before the assignment below overwrites the old id.
      countOneLess(held->second.mon_id);
      ++m_countById[monster.mon_id];
    }
    held->second = monster;
    if (m_listListener) m_listListener->updateMonster(monster.seq);
    return;
  }
  // Map entries do not move when others are added or erased, so the pointer handed to the list
  // holds until this seq is erased or the map is cleared.
  const auto inserted = m_monsters.emplace(monster.seq, monster).first;
  if (m_listListener) m_listListener->addMonster(&inserted->second);
  ++m_countById[monster.mon_id];
}

// Stops at zero and leaves the entry in place; getUserMonsterID2Count gives 0 for such an entry
// and for a missing one alike.
void MonsterManager::countOneLess(int monId) {
  const auto count = m_countById.find(monId);
  if (count != m_countById.end() && count->second > 0) --count->second;
}

const UserMonster* MonsterManager::getMonster(int seq) const {
  const auto held = m_monsters.find(seq);
  return held == m_monsters.end() ? nullptr : &held->second;
}

int MonsterManager::getUserMonsterID2Count(int monId) const {
  const auto count = m_countById.find(monId);
  return count == m_countById.end() ? 0 : count->second;
}

int MonsterManager::sellGoldCalc(int seq) const {
  const UserMonster* monster = getMonster(seq);
  return monster ? monster->sell_mon_price : 0;
}

bool MonsterManager::isMonsterInvenFull() const {
  return getMonsterCount() >= GameData::sharedDirector()->userInfo.getInvenCount();
}

bool MonsterManager::isMonsterInven10GatchaNotEnough() const {
  // With room for 100, 90 held still leaves space for ten (100 < 100 is false), but 91 does not.
  return GameData::sharedDirector()->userInfo.getInvenCount() < getMonsterCount() + kTenDraw;
}

bool MonsterManager::isMonsterEquipParty(int seq) const {
  const GameData* data = GameData::sharedDirector();
  // The clamp keeps the loop inside the pages array whatever party count the player record
  // carries.
  const int pages = std::clamp(data->userInfo.getPartyCount(), 0, PartyInfo::kPageCount);
  for (int page = 0; page < pages; ++page) {
    for (int place : data->partyInfo.pages[page].monsters) {
      if (place == seq) return true;
    }
  }
  return false;
}

bool MonsterManager::isEvolutionMaterialMonster(int targetId, int candidateId) const {
  const monData* target = findMonsterRow(targetId);
  const monData* candidate = findMonsterRow(candidateId);
  if (!target || !candidate) return false;
  for (int material : target->evoMonList) {
    if (GameUtil::isMonsterRareSymbol(material)) {
      // A symbol is the base plus a rarity: 5003 accepts a candidate of rarity 3 if its character
      // may battle. Other entries must equal the candidate's id.
      if (material == kRareSymbolBase + candidate->getRare() &&
          GameUtil::isMonsterCharBattleEnable(candidate->getMonCha())) {
        return true;
      }
    } else if (material == candidateId) {
      return true;
    }
  }
  return false;
}

void MonsterManager::setUnlockAllMonster() {
  for (auto& entry : m_monsters) entry.second.locked = false;
}

// The registered listener is kept, so a list that is open stays connected across an init.
void MonsterManager::Clear() {
  m_monsters.clear();
  m_countById.clear();
  resultMonsterSeq = 0;
}
