/*
 * Advances a 48-bit state by one multiply and add per draw and returns its top 31 bits; unsigned
 * wrap-around is harmless, as the mask keeps only the low 48.
 */
#include "battle/BattleRandom.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask48 = (1ULL << 48) - 1;
constexpr std::uint64_t kSeedLowBits = 0x330E;

}  // namespace

void BattleRandom::seed(long seedValue) {
  const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seedValue));
  state_ = (high << 16) | kSeedLowBits;
}

long BattleRandom::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kMask48;
  return static_cast<long>(state_ >> 17);
}
