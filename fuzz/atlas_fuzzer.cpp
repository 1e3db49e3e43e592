// Arbitrary bytes as a skeleton's atlas file: refused with a reason or read whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/skeleton/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::SkeletonAtlas atlas;
  std::string error;
  engine::SkeletonAtlas::parse(std::string(reinterpret_cast<const char*>(data), size), atlas,
                               error);
  return 0;
}
