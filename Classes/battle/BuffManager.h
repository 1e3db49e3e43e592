#pragma once
// The buffs one fighter bears, kept in creation order (their indexes rise), so that
// every walk over them goes in that order.
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/Buff.h"

class BuffManager {
 public:
  void init(Actor* owner);
  // Erases everything and forgets the owner.
  void Clear();

  // Discarded without an owner or when the owner has 0 hit points. A buff that does
  // not stack replaces the first earlier non-stacking buff of its id.
  void addBuff(std::unique_ptr<Buff> buff);

  // The buffs of the given ids, in creation order.
  std::vector<Buff*> getBuff(std::initializer_list<int> ids) const;
  std::vector<Buff*> getBuff(int id) const { return getBuff({id}); }
  bool hasBuff(int id) const;
  // The first of the id in creation order, or null.
  Buff* firstBuff(int id) const;

  bool eraseBuff(const Buff* buff);
  void eraseBuff(const int& id);
  // Cleanses up to `count` (0: all) buffs (isBuff) or debuffs that are cleansable.
  void eraseBuff(bool isBuff, int count);
  void eraseBuffAll();

  bool isHaveDeBuff() const;
  // Buffs (true) or debuffs (false).
  int getBuffCount(bool isBuff) const;
  int size() const { return static_cast<int>(buffs_.size()); }

  // Every buff's turn() at the owner's turn start, until the owner falls.
  void turnStart();
  // Every buff loses a turn at the owner's turn end; those at 0 end.
  void turnEnd();

 private:
  // The position of the first buff of an index above `index`.
  std::size_t after(int index) const;
  // Visits the buffs borne when it begins, in creation order, skipping those erased
  // on the way, until `visit` returns false.
  template <typename Visit>
  void walkStanding(Visit visit);
  void erase(std::size_t at);

  Actor* owner_ = nullptr;
  // In creation order, which is the order of their indexes.
  std::vector<std::unique_ptr<Buff>> buffs_;
};
