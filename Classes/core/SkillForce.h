#pragma once
// One effect of a skill at a level; `type` is the force type the battle applies
// (1 to 72), or a leader force (2001 and up).
struct skillForce {
  int type = 0;
  int value = 0;
  int correct = 0;
  int turn = 0;
};
