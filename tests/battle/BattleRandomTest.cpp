/*
 * Compares BattleRandom with the C library's 48-bit generator and checks that its state belongs to
 * the object, so that reseeding restarts one sequence and leaves others alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/BattleRandom.h"

namespace {

TEST(BattleRandomTest, FollowsTheCLibrarySequenceForEverySeed) {
  // srand48 uses only the low 32 bits of its seed, so the negative and the wider seed check that
  // BattleRandom drops the same bits.
  for (long seed : {0L, 1L, 42L, 1700000000L, -5L, 0x1234567890L}) {
    ::srand48(seed);
    BattleRandom random(seed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.next(), ::lrand48()) << "seed " << seed;
  }
}

TEST(BattleRandomTest, ReseedingRestartsTheSequenceAndPercentIsTheDrawModulo100) {
  BattleRandom random(99);
  const long first = random.next();
  random.next();
  random.seed(99);
  EXPECT_EQ(random.next(), first);
  BattleRandom copy(99);
  copy.next();
  random.seed(99);
  random.next();
  const long draw = copy.next();
  EXPECT_EQ(random.percent(), draw % 100);
}

TEST(BattleRandomTest, TwoGeneratorsDoNotShareState) {
  BattleRandom rolls(7);
  BattleRandom cosmetic(7);
  cosmetic.next();
  cosmetic.next();
  BattleRandom fresh(7);
  EXPECT_EQ(rolls.next(), fresh.next());
}

}  // namespace
