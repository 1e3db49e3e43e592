// Arbitrary bytes as a resource hash list (packaged or downloaded): every line that
// is kept must name a safe relative path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/ResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceManager::HashMap hashes;
  ResourceManager::DirSet dirs;
  ResourceManager::readHash(reinterpret_cast<const char*>(data), size, hashes, dirs);
  for (const auto& entry : hashes) {
    if (!ResourceManager::isSafeRelativePath(entry.first)) std::abort();
  }
  return 0;
}
