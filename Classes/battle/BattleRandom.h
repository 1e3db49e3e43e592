#pragma once
// A 48-bit linear congruential generator with the exact sequence of the C library's
// srand48/lrand48, one instance per purpose: a battle's rolls must not shift when a
// cosmetic draw (a shake, a focus line) is added or removed, and two battles must not
// share a sequence.
#include <cstdint>

class BattleRandom {
 public:
  explicit BattleRandom(long seedValue = 0) { seed(seedValue); }

  // As srand48: the low 32 bits of the seed become the high bits of the state.
  void seed(long seedValue);
  // As lrand48: a draw of 0 to 2^31 - 1.
  long next();
  // A percent roll: next() mod 100, so that "roll < p" happens p times in 100.
  int percent() { return static_cast<int>(next() % 100); }

 private:
  std::uint64_t state_ = 0;
};
