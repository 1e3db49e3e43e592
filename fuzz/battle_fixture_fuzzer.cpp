// Arbitrary bytes as a battle fixture file (the host's battle mode and the
// benchmark read them): refused with a reason or read whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "battle/HeadlessBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BattleFixture fixture;
  std::string error;
  HeadlessBattle::parseFixture(std::string(reinterpret_cast<const char*>(data), size), fixture,
                               error);
  return 0;
}
