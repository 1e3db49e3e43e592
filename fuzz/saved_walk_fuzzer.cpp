// Arbitrary bytes as the stored object list of a saved dungeon walk: a list that is
// accepted is written back and read again unchanged, and one that is refused leaves
// the list as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "world/DungeonSavedWalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (fuzzsupport::silenceLogs(), true);
  (void)silenced;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<ObjectInfo> before = {{ObjectType_Start, engine::Vec2(1, 2), 1009, 0, -1}};
  std::vector<ObjectInfo> objects = before;
  if (!DungeonSavedWalk::readObjectList(text, objects)) {
    if (!(objects == before)) abort();
    return 0;
  }
  std::vector<ObjectInfo> again;
  if (!DungeonSavedWalk::readObjectList(DungeonSavedWalk::objectListText(objects), again) ||
      again.size() != objects.size()) {
    abort();
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!(again[i] == objects[i])) abort();
  }
  return 0;
}
