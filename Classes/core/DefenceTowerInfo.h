#pragma once
// The tower's defence fighter of a tower battle: five plain values filled by the
// battle scene from the floor's data.
struct DefenceTowerInfo {
  static constexpr int kValueCount = 5;

  // 0 the tower's element (0 in tower battles), 1 attack, 2 speed, 3 critical,
  // 4 the id of its one skill.
  int values[kValueCount] = {};
};
