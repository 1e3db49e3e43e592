#pragma once
// What the shared monster list is told when the monsters held, or the room for them,
// change. The list registers itself with MonsterManager::setListListener while it
// exists.
struct UserMonster;

class MonsterListListener {
 public:
  virtual ~MonsterListListener() = default;
  virtual void addMonster(const UserMonster* monster) = 0;
  virtual void updateMonster(int seq) = 0;
  virtual void removeMonster(int seq) = 0;
  // The player record's monster inventory size: the list's blank slots follow it.
  virtual void setInvenSize(int size) = 0;
};
