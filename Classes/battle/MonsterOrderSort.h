#pragma once
// One entry of the turn order: a fighter and the clock ticks it still needs to fill
// its action points (relative to the first entry once sorted).
class Actor;

struct MonsterOrderSort {
  int ticks = 0;
  Actor* actor = nullptr;  // not owned
};
