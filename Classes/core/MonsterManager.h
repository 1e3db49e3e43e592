#pragma once
// The monsters the player holds, by seq, with how many of each monster id are
// held. Filled by the replies; lives for the whole run.
#include <map>

#include <json/forwards.h>

#include "core/UserMonster.h"

class MonsterListListener;

class MonsterManager {
 public:
  static MonsterManager* sharedDirector();

  // Replaces every monster by the rows of a reply array ("USR_MON").
  void init(const Json::Value& rows);
  // Adds, replaces or (del_yn) removes one monster and tells the shared list. A
  // monster whose id is not in the monster table changes nothing.
  void setMonster(const UserMonster& monster);
  // Null when no monster has that seq.
  const UserMonster* getMonster(int seq) const;
  int getUserMonsterID2Count(int monId) const;
  // The gold the monster sells for; 0 when it is not held.
  int sellGoldCalc(int seq) const;
  bool isMonsterInvenFull() const;
  // True when ten more monsters would not fit.
  bool isMonsterInven10GatchaNotEnough() const;
  // True when the seq is on one of the valid team pages (decks are not searched).
  bool isMonsterEquipParty(int seq) const;
  // Whether the candidate may serve as evolution material of the target: an
  // entry of the target's material list names it, or names its rarity symbol
  // while its character may battle.
  bool isEvolutionMaterialMonster(int targetId, int candidateId) const;
  void setUnlockAllMonster();
  void Clear();

  int getMonsterCount() const { return static_cast<int>(m_monsters.size()); }
  const std::map<int, UserMonster>& getMonsters() const { return m_monsters; }

  // The seq of the monster that the last fusion, evolution, enchant, collection
  // reward or monster insert or update reported.
  int resultMonsterSeq = 0;

  // The shared monster list while it exists; null otherwise.
  void setListListener(MonsterListListener* listener) { m_listListener = listener; }
  MonsterListListener* getListListener() const { return m_listListener; }

 private:
  MonsterManager() = default;
  void countOneLess(int monId);

  std::map<int, UserMonster> m_monsters;  // by seq
  std::map<int, int> m_countById;         // monster id -> how many are held
  MonsterListListener* m_listListener = nullptr;
};
