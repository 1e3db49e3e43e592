// Arbitrary bytes as a skeleton's JSON file (the first byte picks the scale): a
// skeleton is refused with a reason or read whole, and every query of a read one is
// safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Types.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const float scale = 0.25f * static_cast<float>(data[0] % 8);
  std::string error;
  auto skeleton = engine::SkeletonData::parse(
      std::string(reinterpret_cast<const char*>(data + 1), size - 1), scale, error);
  if (!skeleton) return 0;
  for (const std::string& name : skeleton->getAnimationNames()) skeleton->getDuration(name);
  engine::Vec2 at;
  for (const auto& slot : skeleton->getSlots()) skeleton->findBone(slot.bone, at);
  for (const std::string& skin : skeleton->getSkinNames()) skeleton->hasSkin(skin);
  return 0;
}
